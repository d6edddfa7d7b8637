# shellcheck shell=bash
# A read that fails after part of a line was stored is no text, and the
# cycle writes nothing: strace makes every second read of the source fail,
# on a capacity_raw of "99" with no newline, which the daemon reads in two
# calls.
command -v strace >/dev/null || fail "strace is not installed"
printf 99 >"$root/sys/class/power_supply/bms/capacity_raw"
set_battery "$root" shown=-
# The first four pauses return at once; the fifth really waits.
# shellcheck disable=SC2034 # read by start_in_root
tracer=(strace -f -qq -e "trace=read,write,nanosleep,clock_nanosleep"
	-e "inject=read:error=EIO:when=2+2" -e "inject=nanosleep,clock_nanosleep:retval=0:when=1..4" -o "$trace")
start_in_root "$root" /corvelle /sys/class/power_supply/bms/capacity_raw
strace_pid=$daemon_pid
fifth_pause() {
	kill -0 "$strace_pid" 2>/dev/null || fail "the daemon ended: $(cat "$root/out" 2>/dev/null)"
	[ "$(grep -cE '^[0-9]+ +(clock_)?nanosleep' "$trace" 2>/dev/null || true)" -ge 5 ] 2>/dev/null
}
wait_for "a fifth pause" fifth_pause
# The record must show the fault it was meant to: two bytes read, then
# a failed read of the same line.
grep -qE '^[0-9]+ +read\([0-9]+, "99", 5\) += 2$' "$trace" || fail "the line was never read in part"
grep -qE '^[0-9]+ +read\([0-9]+, 0x[0-9a-f]+, 3\) += -1 EIO .*\(INJECTED\)$' "$trace" ||
	fail "the rest of the line never failed"
! grep -qE '^[0-9]+ +write\(' "$trace" || fail "a cycle whose read failed midway wrote: $(grep -E 'write\(' "$trace")"
[ "$(cat "$root$capacity")" = - ] || fail "battery/capacity became $(cat "$root$capacity")"
echo "ok: four cycles whose source read failed after two bytes wrote nothing"
