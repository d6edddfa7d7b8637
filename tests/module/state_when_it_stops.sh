# shellcheck shell=bash
# Each way the daemon can end, as the list shows it: exit status, what
# it means, and what became of the level shown: a daemon that ended at
# its start, or whose first write failed (3 and 4 within the first
# cycle, as here), wrote nothing, and battery/capacity is left alone;
# after any other end it takes the gauge's own level, kept in step.
new_root
not_written_zh='corvelle 没有写入过电量，显示的 64 % 是系统自己的'
not_written_en="nothing was written to battery/capacity, and the level shown, 64 %, is the system's own"
while IFS='|' read -r status written zh en; do
	rm -f "$root$standin_stop"
	end_keeping
	set_battery "$root" shown=64
	boot
	wait_for "the daemon to start" up
	stop_daemon "$status"
	if [ "$written" = no ]; then
		expect_state "^【已停止：$when，退出状态 $status（$zh），$not_written_zh / stopped $when, exit status $status \\($en\\); $not_written_en】$"
		[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 64 ] || fail "status $status: battery/capacity was written"
	else
		expect_state "^【已停止：$when，退出状态 $status（$zh），$kept_zh / stopped $when, exit status $status \\($en\\); $kept_en】$"
		[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 50 ] || fail "status $status: battery/capacity is not the gauge's"
	fi
done <<'TABLE'
7|no|未传入电量文件路径|no real-capacity path given
20|no|参数过多|more than one argument
231|no|启动时缺少文件|a file was missing at start
6|no|不支持的电量文件路径|unsupported real-capacity path
2|yes|无法读取实际电量文件|cannot read the real-capacity file
4|no|battery/capacity 不可写|battery/capacity not writable
3|no|无法打开 battery/capacity 写入|cannot open battery/capacity
10|yes|无法读取 battery/status|cannot read battery/status
1|yes|无法读取 battery/current_now|cannot read battery/current_now
30|yes|无法读取 battery/current_now|cannot read battery/current_now
126|no|corvelle 无法运行（不可执行，或不是本机的格式）|corvelle cannot be run \(not executable, or not built for this phone\)
127|no|找不到 corvelle 可执行文件|the corvelle executable is missing
143|yes|被信号 15 终止|ended by signal 15
129|yes|被信号 1 终止|ended by signal 1
128|yes|原因不明|unknown cause
0|yes|原因不明|unknown cause
TABLE
