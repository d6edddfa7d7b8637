# shellcheck shell=bash
# Once corvelle stopped, the report gives its exit status, why and what
# became of the level, and no pid, source or choice; figures it cannot read are
# "?"; the log's last events come last, and a log line that holds shell
# syntax is only ever text.
new_root
power=$root/sys/class/power_supply
stop_at_start 4 "battery/capacity 不可写"
# The notification's own log line comes last, once it is posted.
wait_for "the notification" posted
wait_for "the log to say it was posted" grep -q 'notification posted$' "$root/data/adb/corvelle/corvelle.log"
out=$(report)
why=$(words_of exit why 4)
expect_keys state=stopped exit_status=4 "why_zh=${why%%$'\n'*}" "why_en=${why#*$'\n'}" \
	level_after=not_written level_shown=50 pid= source= since= choice_zh= choice_en=
level=$(words_of level level not_written "50 %")
expect_match "$out" "^log=.* corvelle stopped: ${why#*$'\n'} \\(exit status 4\\)$" "the log's line of the stop"
expect_match "$out" "^log=.* ${level#*$'\n'}$" "the last log line"
# The log's last three events, each whole, both its lines: the daemon's
# own line, the stop and the level.
[ "$(sed -n 's/^log=//p' <<<"$out")" = "$(log | tail -n 6)" ] || fail "not the log's last three events: $out"
printf '$(touch /tmp/ran) `touch /tmp/ran` ; touch /tmp/ran\n' >>"$root/data/adb/corvelle/corvelle.log"
rm "$power/bms/capacity_raw" "$power/bms/real_capacity" "$power/battery/current_now"
out=$(report)
[ ! -e "$root/tmp/ran" ] || fail "text from the log ran"
expect_keys real_file=bms/capacity_raw real=? real_percent=? current=? state=stopped
expect_match "$out" "^log=\\\$\\(touch /tmp/ran\\) \`touch /tmp/ran\` ; touch /tmp/ran$" "the odd log line"
