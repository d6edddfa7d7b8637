#!/usr/bin/env bash
# The pause between two publishes, as the daemon asks the kernel for it: one
# relative sleep of five seconds after each write of battery/capacity, read
# off strace's record of the calls (the first five pauses are skipped, so
# the test takes no time), never off the wall clock.
#
# Usage: pause_test.sh DAEMON SOURCE_DIR
#        pause_test.sh --judge RECORD   judge a record of strace's alone
set -euo pipefail

# judge RECORD: the daemon's writes and pauses in strace's RECORD, in order:
# each publish is followed by exactly one pause, of five seconds and
# relative. Prints what is wrong and fails, or how many pauses it saw.
judge() {
	local calls
	calls=$(sed -n 's/^[0-9]* *//p' "$1" | grep -E '^(write|(clock_)?nanosleep)\(') || true
	printf '%s\n' "$calls" | awk '
		/^write\(/ { if (writes++ != pauses) bad = bad "two writes with no pause between them\n"; next }
		/./ {
			pauses++
			if (pauses > writes) bad = bad "a pause with no publish before it: " $0 "\n"
			if ($0 !~ /^nanosleep\(\{tv_sec=5, tv_nsec=0\}/ &&
			    $0 !~ /^clock_nanosleep(_time64)?\(CLOCK_(REALTIME|MONOTONIC|BOOTTIME), 0, \{tv_sec=5, tv_nsec=0\}/)
				bad = bad "not a relative pause of five seconds: " $0 "\n"
		}
		END { printf "%s", bad; exit bad != "" }' || return 1
	echo "ok: $(printf '%s\n' "$calls" | grep -c sleep) pauses of five seconds, one after each publish"
}
if [ "$1" = --judge ]; then
	judge "$2"
	exit
fi

daemon=$1
# shellcheck source=tests/lib/fixture.sh
# shellcheck disable=SC1091
. "$2/tests/lib/fixture.sh"
command -v strace >/dev/null || fail "strace is not installed"

root=$(make_root "$daemon")
trace=$root.trace
daemon_pid=
cleanup() {
	end_traced "$trace" "$daemon_pid"
	rm -rf "$root" "$trace"
}
trap cleanup EXIT
show_on_failure() {
	echo "--- the calls:" && cat "$trace"
}

pauses='nanosleep,clock_nanosleep,clock_nanosleep_time64'
# shellcheck disable=SC2034 # read by start_in_root
tracer=(strace -f -qq -e "trace=write,$pauses" -e "inject=$pauses:retval=0:when=1..5" -o "$trace")
start_in_root "$root" /corvelle /sys/class/power_supply/bms/capacity_raw
# Five skipped pauses and the sixth, which really waits, are enough.
sixth_pause() {
	kill -0 "$daemon_pid" 2>/dev/null || fail "the daemon ended"
	[ "$(grep -cE '^[0-9]+ +(clock_)?nanosleep' "$trace" 2>/dev/null || true)" -ge 6 ] 2>/dev/null
}
wait_for "a sixth pause" sixth_pause

# The daemon's own calls (strace may trace a child of its own first), in order.
judge "$trace" >"$root/problems" || fail "$(cat "$root/problems")"
cat "$root/problems"
