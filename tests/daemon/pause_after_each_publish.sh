# shellcheck shell=bash
# The pause between two publishes, as the daemon asks the kernel for it: one
# relative sleep of five seconds after each write of battery/capacity, read
# off strace's record of the calls (the first five pauses are skipped, so
# the case takes no time), never off the wall clock. The judge is
# tests/lib/pause-check.awk.
command -v strace >/dev/null || fail "strace is not installed"
pauses='nanosleep,clock_nanosleep,clock_nanosleep_time64'
tracer=(strace -f -qq -e "trace=write,$pauses" -e "inject=$pauses:retval=0:when=1..5" -o "$trace")
start_in_root "$root" /corvelle /sys/class/power_supply/bms/capacity_raw
strace_pid=$daemon_pid
# Five skipped pauses and the sixth, which really waits, are enough.
sixth_pause() {
	kill -0 "$strace_pid" 2>/dev/null || fail "the daemon ended"
	[ "$(grep -cE '^[0-9]+ +(clock_)?nanosleep' "$trace" 2>/dev/null || true)" -ge 6 ] 2>/dev/null
}
wait_for "a sixth pause" sixth_pause
# The daemon's own calls (strace may trace a child of its own first), in order.
awk -f "$source_dir/tests/lib/pause-check.awk" "$trace" >"$work/problems" || fail "$(cat "$work/problems")"
cat "$work/problems"
