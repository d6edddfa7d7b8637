# shellcheck shell=bash
# A stop on an error and one by a signal: one notification each, under
# the one tag, the second replacing the first, with the figures of the
# moment in both languages and what became of the level shown; and a
# daemon that ended at its start, which wrote nothing.
new_root
power=$root/sys/class/power_supply
set_battery "$root" raw=7313 shown=73 percent=73
boot
wait_for "the daemon to start" up
stop_daemon 2 '无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！
'
wait_for "the notification" posted 1
expect_post 1 "$stopped_title" "退出状态 2（无法读取实际电量文件）。手机显示电量计自己的电量（停止时为 73 %），由模块保持同步直到下次开机；此刻的实际电量：73.13 %（bms/capacity_raw：7313）。日志：$log_path
Exit status 2 (cannot read the real-capacity file). The phone shows the gauge's own level (73 % when corvelle stopped), kept in step by the module until the next boot; the real level now: 73.13 % (bms/capacity_raw: 7313). Log: $log_path
corvelle: 无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！" 2000
expect_su_call 1
wait_for "the log line" log_has "notification posted$"
expect_match "$(log)" "${stamp}notification posted$" "the log"
# Posted after the state and the log line.
expect_state "^【已停止：$when，退出状态 2（"
[ "$(log | grep -n 'stopped with' | cut -d: -f1)" -lt "$(log | grep -n 'notification posted' | cut -d: -f1)" ] ||
	fail "posted before the end was logged"

rm "$root$standin_stop"
set_battery "$root" raw=9950 shown=100 percent=100
boot
wait_for "the daemon to start again" up
stop_daemon 143
wait_for "the second notification" posted 2
expect_post 2 "$stopped_title" "退出状态 143（被信号 15 终止）。手机显示电量计自己的电量（停止时为 100 %），由模块保持同步直到下次开机；此刻的实际电量：99.50 %（bms/capacity_raw：9950）。日志：$log_path
Exit status 143 (ended by signal 15). The phone shows the gauge's own level (100 % when corvelle stopped), kept in step by the module until the next boot; the real level now: 99.50 % (bms/capacity_raw: 9950). Log: $log_path" 2000
[ "$(ls "$root/tmp/shade")" = corvelle ] || fail "the shade holds: $(ls "$root/tmp/shade")"
expect_match "$(head -n 2 "$root/tmp/shade/corvelle")" "退出状态 143" "the second replaces the first"

# An end at its start: nothing was written, and the level is the system's.
rm "$root$standin_stop"
set_battery "$root" raw=6400 percent=64 shown=64
boot
wait_for "the daemon to start a third time" up
stop_daemon 231 '无法找到/sys/class/power_supply/battery/status文件，程序强制退出！'
wait_for "the third notification" posted 3
expect_post 3 "$stopped_title" "退出状态 231（启动时缺少文件）。corvelle 没有写入过电量，显示的 64 % 是系统自己的；此刻的实际电量：64.00 %（bms/capacity_raw：6400）。日志：$log_path
Exit status 231 (a file was missing at start). Nothing was written to battery/capacity, and the level shown, 64 %, is the system's own; the real level now: 64.00 % (bms/capacity_raw: 6400). Log: $log_path
corvelle: 无法找到/sys/class/power_supply/battery/status文件，程序强制退出！" 2000
[ "$(cat "$power/battery/capacity")" = 64 ] || fail "battery/capacity was written after an end at the start"
[ "$(posts)" -eq 3 ] || fail "posted $(posts) times for three stops"

# Where the source is gone as well, the notification says it cannot be read.
rm "$root$standin_stop" "$power/bms/capacity_raw"
boot
wait_for "the daemon to start on real_capacity" up
rm "$power/bms/real_capacity"
stop_daemon 2
wait_for "the fourth notification" posted 4
expect_match "$(post_args 4)" "此刻的实际电量：无法读取 bms/real_capacity。" "an unreadable source"
expect_match "$(post_args 4)" "the real level now: bms/real_capacity cannot be read\." "an unreadable source, in English"
