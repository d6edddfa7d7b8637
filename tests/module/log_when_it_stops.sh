# shellcheck shell=bash
# When corvelle stops, the log holds its line, its exit status and what
# became of battery/capacity; it is not restarted; the next boot starts it
# again and keeps the last log beside the new one.
new_root
stop_at_start 4 '无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！
'
expect_match "$(log)" "^无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！$" "the daemon's line"
expect_match "$(log)" "${stamp}.* / corvelle stopped with exit status 4; battery/capacity: not_written, 50$" "the exit status and time"
# Not restarted: the end is the last thing logged, and it started once.
running && fail "still running"
[ "$(starts)" -eq 1 ] || fail "restarted: started $(starts) times"
# The next boot starts it again and keeps the last log beside the new one.
rm "$root$standin_stop"
boot
wait_for "the daemon to start again" started_times 2
wait_for "the module to say so" up
expect_match "$(cat "$root/data/adb/corvelle/corvelle.log.old")" "exit status 4; battery/capacity: not_written, 50$" "the last log"
expect_match "$(log)" "started on" "the new log"
expect_state "^【运行中"
