# shellcheck shell=bash
# Each status the daemon can exit with, as a parent sees it, has words of
# its own, and so do the shell's 126 and 127 and the signals (1 to 64); a
# status that is none of these is said to be unknown. The words themselves
# are the golden case's.
statuses=$(sed -n 's/^[[:space:]]*STATUS_[A-Z_]* = \([0-9]*\),.*/\1/p' "$module/../src/fatal_exit.h")
[ "$(wc -w <<<"$statuses")" -ge 10 ] || fail "the daemon's exit statuses are not where they were: $statuses"
seen=()
for status in $statuses; do seen+=($((status & 255))); done
new_root
explain() {
	with_lib '
		for status; do exit_words "$status" && printf "%s|%s|%s\n" "$status" "$why_zh" "$why_en"; done' "$@"
}
unknown=$(explain 5 | cut -d'|' -f2-)
while IFS='|' read -r status zh en; do
	[ "$zh|$en" != "$unknown" ] || fail "no words for exit status $status"
done <<<"$(explain "${seen[@]}" 126 127 129 137 143 159 192)"
[ "$(explain 126 | cut -d'|' -f3)" != "$(explain 127 | cut -d'|' -f3)" ] || fail "126 and 127 say the same"
[ "$(explain 129 | cut -d'|' -f3)" != "$(explain 192 | cut -d'|' -f3)" ] || fail "the signals are not told apart"
while IFS='|' read -r status zh en; do
	[ "$zh|$en" = "$unknown" ] || fail "exit status $status is not the daemon's, yet: $zh / $en"
done <<<"$(explain 0 8 21 128 193 232)"
# A kill (137) or a stop (143) by another app or by hand, and a crash, each
# have words of their own: none is said as a signal that ended it
# unexpectedly, whose words differ only by the signal's number.
unexpected=$(explain 130 | cut -d'|' -f2- | tr -d 0-9)
while IFS='|' read -r status zh en; do
	[ "$(tr -d 0-9 <<<"$zh|$en")" != "$unexpected" ] || fail "exit status $status is worded as an unexpected signal: $zh / $en"
done <<<"$(explain 137 143 132 133 134 135 136 139 159)"
[ "$(explain 131 | cut -d'|' -f2- | tr -d 0-9)" = "$unexpected" ] || fail "the words of an unexpected signal are not one wording"
