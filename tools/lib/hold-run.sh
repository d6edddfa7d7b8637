# shellcheck shell=bash
# The shipped daemon run one cycle at a time on the charge of the hold's
# picture, sourced by tools/picture, which records it, and
# tools/picture-check, which replays it. Its five-second pause is the only
# thing changed: strace stops the daemon at each pause (the call returns at
# once with a SIGSTOP), the caller sets the next readings, and a SIGCONT
# lets exactly one more cycle run.
#
#   hold_daemon DAEMON    ready to run DAEMON (build/corvelle: built first)
#   hold_run HOLD <STEPS  "cycle,capacity_raw,status,current_now,published"
#                         for each "status current_now capacity_raw" step;
#                         HOLD is on, or off for the no-trickle marker

# hold_daemon DAEMON: strace, the daemon built when it is build/corvelle,
# the fixture library, and its end on exit.
hold_daemon() {
	daemon_file=$1
	need trace
	if [ "$daemon_file" = build/corvelle ]; then
		need host
		tools/build build corvelle
	fi
	# shellcheck source=tests/lib/fixture.sh
	. tests/lib/fixture.sh
	root=
	strace_pid=
	daemon=
	trap end_hold_run EXIT
}
# shellcheck disable=SC2317 # run by the trap
end_hold_run() {
	[ -z "$root" ] || end_traced "$root.trace" "$strace_pid" "$daemon"
	[ -z "$root" ] || rm -rf "$root" "$root.out" "$root.trace"
}

# cycle_done N: the daemon has stopped at its pause N times, and runs.
cycle_done() {
	[ -d "/proc/$daemon" ] || fail "picture: the daemon ended: $(cat "$root.out")"
	[ "$(grep -c -- '--- stopped by SIGSTOP ---' "$root.trace" || true)" -ge "$1" ]
}

hold_run() {
	local hold=$1 cycle=0 status current raw capacity power
	# A pipeline's subshell: its own trap.
	trap end_hold_run EXIT
	root=$(make_root "$daemon_file")
	power=$root/sys/class/power_supply
	capacity=$power/battery/capacity
	[ "$hold" = on ] || : >"$root/data/adb/corvelle/no_trickle"
	while read -r status current raw; do
		cycle=$((cycle + 1))
		set_battery "$root" "status=$status" "current=$current" "raw=$raw" shown=-
		if [ -z "$daemon" ]; then
			tracer=(strace -f -qq -o "$root.trace" -e "trace=nanosleep,clock_nanosleep"
				-e "inject=nanosleep,clock_nanosleep:retval=0:signal=SIGSTOP")
			start_in_root "$root" /corvelle /sys/class/power_supply/bms/capacity_raw </dev/null >"$root.out" 2>&1
			strace_pid=$daemon_pid
			daemon=$(traced_daemon "$strace_pid") || return 1
		else
			kill -CONT "$daemon"
		fi
		# The cycle is done once it has published and stopped at its pause.
		wait_every=0.005 wait_for "cycle $cycle" cycle_done "$cycle"
		printf '%d,%d,%s,%d,%s\n' "$cycle" "$raw" "$status" "$current" "$(cat "$capacity")"
	done
	end_traced "$root.trace" "$strace_pid" "$daemon"
	daemon='' strace_pid=''
	rm -rf "$root" "$root.out" "$root.trace"
	root=
}
