# shellcheck shell=bash
# A stop on an error and one by a signal: one notification each, under
# the one tag, the second replacing the first, laying out the report of
# the moment in both languages: what became of the level shown first (the
# line a collapsed notification shows), then in the report's order why and
# what to do, the daemon's own line beside the English of what it means,
# the real level, the log; and a daemon that ended at its start, which
# wrote nothing.
new_root
# notice_text [SAID]: the notification's text, from the report now: the
# level first, then a sentence a line, the Chinese ones first on a phone that names no
# language.
notice_text() {
	out=$(report)
	printf '%s\n' "$(report_key level_zh)" "$(report_key state_zh)" "$(report_key advice_zh)"
	[ -z "${1:-}" ] || printf '%s\n' "corvelle 的原话：$1"
	printf '%s\n' "$(report_key real_zh)" "日志：$log_path" "$(report_key level_en)" "$(report_key state_en)" "$(report_key advice_en)"
	[ -z "${1:-}" ] || printf '%s\n' "corvelle's message (in Chinese, above) means: $(report_key why_en)"
	printf '%s\n' "$(report_key real_en)" "Log: $log_path"
}
power=$root/sys/class/power_supply
set_battery "$root" raw=7313 shown=73 percent=73
boot
wait_for "the daemon to start" up
stop_daemon 2 '无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！
'
wait_for "the notification" posted 1
expect_post 1 "$stopped_title" "$(notice_text '无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！')" 2000
expect_su_call 1
wait_for "the log line" log_has "notification posted$"
expect_match "$(log)" "${stamp}notification posted$" "the log"
# Posted after the state and the log line.
expect_listed
expect_match "$(post_args 1)" "（退出状态 2）" "the status, in the text"
[ "$(log | grep -n 'corvelle stopped' | cut -d: -f1)" -lt "$(log | grep -n 'notification posted' | cut -d: -f1)" ] ||
	fail "posted before the end was logged"

rm "$root$standin_stop"
set_battery "$root" raw=9950 shown=100 percent=100
boot
wait_for "the daemon to start again" up
stop_daemon 143
wait_for "the second notification" posted 2
expect_post 2 "$stopped_title" "$(notice_text)" 2000
[ "$(ls "$root/tmp/shade")" = corvelle ] || fail "the shade holds: $(ls "$root/tmp/shade")"
expect_match "$(sed -n 3p "$root/tmp/shade/corvelle")" "（退出状态 143）" "the second replaces the first"

# An end at its start: nothing was written, and the level is the system's.
rm "$root$standin_stop"
set_battery "$root" raw=6400 percent=64 shown=64
boot
wait_for "the daemon to start a third time" up
stop_daemon 231 '无法找到/sys/class/power_supply/battery/status文件，程序强制退出！'
wait_for "the third notification" posted 3
expect_post 3 "$stopped_title" "$(notice_text '无法找到/sys/class/power_supply/battery/status文件，程序强制退出！')" 2000
[ "$(cat "$power/battery/capacity")" = 64 ] || fail "battery/capacity was written after an end at the start"
[ "$(posts)" -eq 3 ] || fail "posted $(posts) times for three stops"

# Where the source is gone as well, the notification says it cannot be read.
rm "$root$standin_stop" "$power/bms/capacity_raw"
boot
wait_for "the daemon to start on real_capacity" up
rm "$power/bms/real_capacity"
stop_daemon 2
wait_for "the fourth notification" posted 4
expect_match "$(post_args 4)" "^实际电量：读不到 bms/real_capacity$" "an unreadable source"
expect_match "$(post_args 4)" "^Real level: bms/real_capacity cannot be read$" "an unreadable source, in English"
