# shellcheck shell=bash
# Each status the daemon can exit with, as a parent sees it, has words of
# its own, and so do the shell's 126 and 127 and the signals; a status
# that is none of these is said to be unknown.
statuses=$(sed -n 's/^[[:space:]]*STATUS_[A-Z_]* = \([0-9]*\),.*/\1/p' "$module/../src/fatal_exit.h")
[ "$(wc -w <<<"$statuses")" -ge 10 ] || fail "the daemon's exit statuses are not where they were: $statuses"
seen=()
for status in $statuses; do seen+=($((status & 255))); done
new_root
explain() {
	in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh &&
		for status; do explain_exit "$status" && printf "%s|%s|%s\n" "$status" "$why_zh" "$why_en"; done' sh "$@"
}
while IFS='|' read -r status zh en; do
	[ "$zh|$en" != "原因不明|unknown cause" ] || fail "no words for exit status $status"
done <<<"$(explain "${seen[@]}" 126 127 129 137 143 159)"
[ "$(explain 126 | cut -d'|' -f3)" != "$(explain 127 | cut -d'|' -f3)" ] || fail "126 and 127 say the same"
expect_match "$(explain 137)" "^137\|被信号 9 终止\|ended by signal 9$" "a signal"
# Linux's signals run from 1 to 64: 129 and 192 are the ends.
expect_match "$(explain 129)" "^129\|被信号 1 终止\|ended by signal 1$" "the first signal"
expect_match "$(explain 192)" "^192\|被信号 64 终止\|ended by signal 64$" "the last signal"
while IFS='|' read -r status zh en; do
	[ "$zh|$en" = "原因不明|unknown cause" ] || fail "exit status $status is not the daemon's, yet: $zh / $en"
done <<<"$(explain 0 5 8 21 128 193 232)"
