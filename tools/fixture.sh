# shellcheck shell=bash
# Shell helpers for tools/demo, tools/measure and tools/soak: a fixture root laid out
# like the device, with the static daemon run chrooted in it. Sourced.

# make_root DAEMON: prints the new root's path. A battery discharging at 50 %.
make_root() {
	local root
	root=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-root-XXXXXX")
	chmod 755 "$root"
	mkdir -p "$root/sys/class/power_supply/battery" "$root/sys/class/power_supply/bms" \
		"$root/data/adb/corvelle"
	printf 'Discharging\n' >"$root/sys/class/power_supply/battery/status"
	printf -- '-250000\n' >"$root/sys/class/power_supply/battery/current_now"
	printf '50\n' >"$root/sys/class/power_supply/battery/capacity"
	printf '50\n' >"$root/sys/class/power_supply/bms/real_capacity"
	printf '5000\n' >"$root/sys/class/power_supply/bms/capacity_raw"
	cp "$1" "$root/corvelle"
	printf '%s\n' "$root"
}

# start_in_root ROOT COMMAND...: starts COMMAND chrooted in ROOT in the
# background and sets daemon_pid to it. Root chroots directly, anyone else
# inside a user namespace of its own; either way the process becomes COMMAND.
# A tracer named in the array `tracer` goes in front of it all.
tracer=()
start_in_root() {
	local root=$1
	shift
	if [ "$(id -u)" -eq 0 ]; then
		"${tracer[@]}" chroot "$root" "$@" &
	else
		"${tracer[@]}" unshare --user --map-root-user chroot "$root" "$@" &
	fi
	# shellcheck disable=SC2034 # the caller's, to wait for or kill
	daemon_pid=$!
}

# battery ROOT STATUS CURRENT RAW: sets the simulated battery for the next
# cycle, and marks battery/capacity so that the daemon's next write shows.
battery() {
	local power=$1/sys/class/power_supply
	printf '%s\n' "$2" >"$power/battery/status"
	printf '%s\n' "$3" >"$power/battery/current_now"
	printf '%s\n' "$4" >"$power/bms/capacity_raw"
	printf -- '-' >"$power/battery/capacity"
}

# published ROOT PID: waits for the daemon's next write of battery/capacity
# and prints it; fails when the daemon ends or nothing comes in 20 seconds.
published() {
	local capacity=$1/sys/class/power_supply/battery/capacity deadline=$((SECONDS + 20)) text
	while :; do
		text=$(cat "$capacity" 2>/dev/null || true)
		if [ -n "$text" ] && [ "$text" != "-" ]; then
			printf '%s\n' "$text"
			return 0
		fi
		if ! kill -0 "$2" 2>/dev/null; then
			echo "the daemon has stopped" >&2
			return 1
		fi
		if [ "$SECONDS" -ge "$deadline" ]; then
			echo "the daemon published nothing in 20 seconds" >&2
			return 1
		fi
		sleep 0.05
	done
}

# traced_daemon STRACE_PID: waits (20 seconds at most) for strace's child to
# have become the daemon and prints its pid; strace may start and end a child
# of its own first.
traced_daemon() {
	local deadline=$((SECONDS + 20)) children child
	while [ "$SECONDS" -lt "$deadline" ]; do
		children=()
		read -ra children <"/proc/$1/task/$1/children" || true
		for child in "${children[@]}"; do
			if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = corvelle ]; then
				printf '%s\n' "$child"
				return 0
			fi
		done
		sleep 0.01
	done
	echo "the daemon did not start under strace" >&2
	return 1
}

# memory_of PID: the process's resident set and anonymous memory in kB.
# Resident counts the executable's own pages too; anonymous memory is what
# the process itself holds: stack, heap, data written.
memory_of() {
	awk '/^Rss:/ { r = $2 } /^Anonymous:/ { a = $2 } END { print r, a }' "/proc/$1/smaps_rollup"
}
