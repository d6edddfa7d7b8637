# shellcheck shell=bash
# The pause case's judge, tests/lib/pause-check.awk, on records of wrong
# pauses: records of the daemon's writes and pauses, as strace gives them.
judge() { awk -f "$source_dir/tests/lib/pause-check.awk" "$work/$1"; }
record() {
	local name=$1
	shift
	printf '4711  %s\n' "$@" >"$work/$name"
}
write='write(3, "57", 2)                 = 2'
pause='nanosleep({tv_sec=5, tv_nsec=0}, 0x7ffc551ffff0) = 0 (INJECTED)'
record right "$write" "$pause" "$write" "$pause"
record clock "$write" 'clock_nanosleep(CLOCK_MONOTONIC, 0, {tv_sec=5, tv_nsec=0}, 0x7ffc) = 0' "$write"
record short "$write" "$pause" "$write" 'nanosleep({tv_sec=4, tv_nsec=0}, 0x7ffc551ffff0) = 0'
record absolute "$write" 'clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, {tv_sec=1766400000, tv_nsec=0}, NULL) = 0'
record absolute_five "$write" 'clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, {tv_sec=5, tv_nsec=0}, NULL) = 0'
record no_pause "$write" "$pause" "$write" "$write" "$pause"
record pause_first "$pause" "$write" "$pause"
judged "a pause after each publish" pass '^ok: 2 pauses of five seconds' judge right
judged "a relative clock_nanosleep" pass '^ok: 1 pauses of five seconds' judge clock
judged "four seconds" fail 'not a relative pause of five seconds: nanosleep\(\{tv_sec=4' judge short
judged "an absolute time" fail 'not a relative pause of five seconds: clock_nanosleep\(CLOCK_REALTIME, TIMER_ABSTIME' judge absolute
judged "an absolute time of five seconds" fail 'not a relative pause of five seconds: clock_nanosleep\(CLOCK_MONOTONIC, TIMER_ABSTIME' judge absolute_five
judged "two writes in a row" fail 'two writes with no pause between them' judge no_pause
judged "a pause before any publish" fail 'a pause with no publish before it' judge pause_first
