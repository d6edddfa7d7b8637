# shellcheck shell=bash
# When corvelle stops, the log holds its line with what it means, why it
# stopped with its exit status, and what became of the level shown, a
# language a line, each stamped; it
# is not restarted; the next boot starts it again and keeps the last log
# beside the new one. Whatever ended it (a signal, a crash, an executable
# gone), the log holds nothing but stamped lines of its own: no shell's
# "Segmentation fault", "Terminated" or "not found".
new_root
said='无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！'
stop_at_start 4 "$said
"
expect_match "$(log)" "${stamp}corvelle 的原话：$said$" "the daemon's line"
expect_match "$(log)" "${stamp}corvelle's message \\(in Chinese, above\\) means: " "what it means"
why=$(words_of exit why 4)
expect_match "$(log)" "${stamp}corvelle stopped: ${why#*$'\n'} \\(exit status 4\\)$" "the exit status and time"
expect_match "$(log)" "${stamp}corvelle 已停止：${why%%$'\n'*}（退出状态 4）$" "the exit status, in Chinese"
level=$(words_of level level not_written "50 %")
expect_match "$(log)" "${stamp}${level#*$'\n'}$" "what became of the level"
# Not restarted: the end is the last thing logged, and it started once.
running && fail "still running"
[ "$(starts)" -eq 1 ] || fail "restarted: started $(starts) times"
# The next boot starts it again and keeps the last log beside the new one.
rm "$root$standin_stop"
boot
wait_for "the daemon to start again" started_times 2
wait_for "the module to say so" up
expect_match "$(cat "$root/data/adb/corvelle/corvelle.log.old")" "\\(exit status 4\\)$" "the last log"
expect_match "$(log)" "started on" "the new log"
expect_state "^【运行中"
# only_stamped: every line of the log is stamped.
only_stamped() {
	local line
	while IFS= read -r line; do
		expect_match "$line" "$stamp" "a line of the log"
	done <<<"$(log)"
}
for signal in TERM KILL SEGV ABRT; do
	cleanup && new_root
	boot
	wait_for "the daemon to start" up
	kill "-$signal" "$(cat "$root$standin_running")"
	wait_for "the end to be logged" log_has "exit status"
	wait_for "the notification" posted 1
	only_stamped
done
cleanup && new_root
rm "$root/data/adb/modules/corvelle/corvelle"
boot
wait_for "the end to be logged" log_has "exit status 127"
only_stamped
