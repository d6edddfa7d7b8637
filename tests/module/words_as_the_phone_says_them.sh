# shellcheck shell=bash
# Every sentence the phone shows, once, in both languages: the report's
# for each state corvelle can be in (as every surface lays them out), the
# module list's, and each fact's table: why it stopped and what to do, the
# level after a stop, why a file is followed. A state file of an older
# version (level_after=own, no level_after at all) still reads. Rows are
# CASE|KEY|ZH|EN, KEY a report key without its _zh and _en, or list; a
# sentence stands at the first case that says it, and only there.
new_root
power=$root/sys/class/power_supply
state=$root/data/adb/corvelle/state
at='2026-12-24 09:12:30'
raw=/sys/class/power_supply/bms/capacity_raw
# as_found CASE: the phone as CASE finds it, by its state file or a boot.
as_found() {
	set_battery "$root" raw=5000 shown=50 percent=50 status=Discharging current=250000 marker=no
	case $1 in
	installed) rm -f "$state" ;;
	just_ended) printf '%s\n' state=running pid=999999 "since=$at" "source=$raw" >"$state" ;;
	kept) printf '%s\n' state=stopped exit_status=2 "when=$at" "source=$raw" level_after=kept level_shown=55 >"$state" ;;
	signal) printf '%s\n' state=stopped exit_status=143 "when=$at" "source=$raw" level_after=kept level_shown=0 >"$state" ;;
	frozen) printf '%s\n' state=stopped exit_status=10 "when=$at" "source=$raw" level_after=frozen level_shown=61 >"$state" ;;
	unchanged) printf '%s\n' state=stopped exit_status=4 "when=$at" "source=$raw" level_after=unchanged level_shown=? >"$state" ;;
	not_written) printf '%s\n' state=stopped exit_status=231 "when=$at" "source=$raw" level_after=not_written level_shown=64 >"$state" ;;
	other_boot) printf '%s\n' state=stopped exit_status=2 "when=$at" "source=$raw" level_after=kept level_shown=55 boot=0f0e0d0c-0000-4000-8000-000000000000 >"$state" ;;
	unrecorded) printf '%s\n' state=running pid=999999 runner=999998 "since=$at" "source=$raw" "boot=$(cat /proc/sys/kernel/random/boot_id)" >"$state" ;;
	wait_ended) printf '%s\n' state=waiting waiter=999997 "when=$at" why_zh=原因 why_en="a reason" "boot=$(cat /proc/sys/kernel/random/boot_id)" >"$state" ;;
	older) printf '%s\n' state=stopped exit_status=127 "when=$at" "source=$raw" level_after=own level_shown=48 >"$state" ;;
	oldest) printf '%s\n' state=stopped exit_status=1 "when=$at" "source=$raw" >"$state" ;;
	hold_off)
		set_battery "$root" marker=yes status=Charging current=-1500
		rm -f "$state"
		;;
	positive)
		set_battery "$root" status=Charging current=1500000
		rm -f "$state"
		;;
	not_started)
		set_battery "$root" status="Not charging" current=-1500
		printf '%s\n' state=not_started "when=$at" "why_zh=原因" "why_en=a reason" "figures_zh=读数" "figures_en=figures" >"$state"
		;;
	unread)
		printf '%s\n' state=stopped exit_status=2 "when=$at" "source=$raw" level_after=kept level_shown=55 >"$state"
		rm "$power/bms/capacity_raw"
		;;
	byte)
		set_battery "$root" raw=199 percent= shown=78 status=Unknown current=0
		rm "$power/bms/real_capacity"
		boot
		;;
	no_source)
		rm "$power/bms/capacity_raw" "$power/bms/real_capacity"
		boot
		;;
	waiting)
		set_battery "$root" raw=-22 percent=
		boot
		;;
	running)
		set_battery "$root" status=Full current=0
		boot
		wait_for "the daemon to start" up
		;;
	no_reading)
		rm -f "$root$standin_stop"
		boot
		wait_for "the daemon to start" up
		set_battery "$root" raw=-10700 gauge=50
		;;
	copy)
		rm -f "$root$standin_stop" "$power/bms/capacity"
		copy_by_hand
		printf '%s\n' state=stopped exit_status=143 "when=$at" "source=$raw" level_after=kept level_shown=50 \
			"copy=$(cat "$root$standin_running")" >"$state"
		;;
	esac
}
# said CASE: the rows the phone says in CASE, KEY|ZH|EN after CASE|.
said() {
	local out key list=
	out=$(report)
	for key in state why advice choice waiting figures level real shown hold hold_note flow battery current; do
		printf '%s|%s|%s|%s\n' "$1" "$key" "$(report_key "${key}_zh")" "$(report_key "${key}_en")"
	done
	printf '%s|status|%s|%s\n' "$1" "$(report_key status_zh)" "$(report_key status)"
	# The list before the first boot is what the installer put there.
	[ "$1" != installed ] || list=installed
	with_lib 'read_state && list_words "${2:-$st_state}" &&
		printf "%s|list|%s|%s\n" "$1" "$list_zh" "$list_en"' "$1" "$list"
}
# The running daemon's pid and start, as the table writes them.
as_written() {
	local pid since
	out=$(report)
	pid=$(report_key pid) since=$(report_key since)
	sed "${pid:+s/ $pid，/ <pid>，/;s/ $pid, / <pid>, /;s/ $pid|/ <pid>|/;s/ $pid\$/ <pid>/;}${since:+s/$since/<since>/g}"
}
# The daemon runs last but one, and the wait, which goes on, last.
cases='installed just_ended other_boot unrecorded wait_ended kept signal frozen unchanged not_written older oldest hold_off positive not_started unread byte no_source running no_reading copy waiting'
declare -A seen=()
got=$(for name in $cases; do
	as_found "$name"
	while IFS='|' read -r _ key zh en; do
		if [ -z "$zh$en" ] || [ -n "${seen[$key|$zh|$en]:-}" ]; then continue; fi
		seen[$key|$zh|$en]=yes
		printf '%s|%s|%s|%s\n' "$name" "$key" "$zh" "$en"
	done <<<"$(said "$name" | as_written)"
	case $name in
	running | no_reading)
		stop_daemon 143
		end_keeping
		;;
	copy)
		echo 0 >"$root$standin_stop"
		wait_for "the copy to end" test ! -e "$root$standin_running"
		;;
	esac
done)
# Each fact's table, for what the states above do not reach.
facts=$(with_lib '
	for status in 7 20 6 3 30 126 137 139 129 192 0 5; do
		exit_words "$status" && printf "exit %s|why|%s|%s\n" "$status" "$why_zh" "$why_en" &&
			printf "exit %s|advice|%s|%s\n" "$status" "$advice_zh" "$advice_en"
	done
	raw=7313 line=abc gauge=73 name=bms/capacity real=72 real_line=x
	for findings in raw_error:not_percent raw_unread: raw_not_number:alone gauge_unread:alone real_unread: both:none neither:alone byte:alone :alone :not_percent hundredths:; do
		finding=${findings%:*} percent_finding=${findings#*:}
		reason_words && printf "reason %s|reason|%s|%s\n" "$findings" "$reason_zh" "$reason_en" &&
			printf "reason %s|figures|%s|%s\n" "$findings" "$figures_zh" "$figures_en"
	done
	for what in missing read_only; do
		capacity_words "$what" && printf "capacity %s|reason|%s|%s\n" "$what" "$reason_zh" "$reason_en" &&
			printf "capacity %s|figures|%s|%s\n" "$what" "$figures_zh" "$figures_en"
	done
	not_yet_words && printf "not yet|reason|%s|%s\n" "$reason_zh" "$reason_en"
	for note in off positive; do
		list_note_words "$note" && printf "list note %s|list_note|%s|%s\n" "$note" "$list_note_zh" "$list_note_en"
	done
	for what in stopped not_started; do
		headline_words "$what" && printf "headline %s|headline|%s|%s\n" "$what" "$headline_zh" "$headline_en"
	done
	about_words && printf "about|about|%s|%s\n" "$about_zh" "$about_en"
	cannot_serve_words && printf "cannot serve|advice|%s|%s\n" "$advice_zh" "$advice_en"
	hold_failed_words && printf "hold failed|hold|%s|%s\n" "$hold_zh" "$hold_en"
	while IFS="|" read -r event a b c; do
		install_words "$event" "$a" "$b" "$c" && printf "install %s|install|%s|%s\n" "$event" "$install_zh" "$install_en"
	done <<INSTALL
not_arm64|x86_64
refused|原因|a reason
lacks|battery/status
files_present
follows|/sys/class/power_supply/bms/capacity_raw|原因|a reason
would_wait|原因|a reason
looks_again
positive|1500000
positive_why
from_recovery
list_says
starts
action
INSTALL
	for which in waiting given_up; do
		reason_zh=原因 reason_en="a reason" && first_reading_words "$which" &&
			printf "first reading %s|reason|%s|%s\n" "$which" "$reason_zh" "$reason_en"
	done
	while IFS="|" read -r event a b c d; do
		event_words "$event" "$a" "$b" "$c" "$d" && printf "event %s|event|%s|%s\n" "$event" "$event_zh" "$event_en"
	done <<EVENTS
started|/sys/class/power_supply/bms/capacity_raw|原因|a reason
waiting|原因|a reason
still_waiting|原因|a reason
not_started|原因|a reason
figures|读数|figures
stopped|2
level|kept|50
state_gone
already_running|4711
already_waiting|4712
not_kept|running
copy_runs|4713
copy_ended|4713
posted
posted_as_root
no_su|/system/bin/su
su_failed|/system/bin/su|1
no_cmd|/system/bin/cmd
cmd_failed|/system/bin/cmd|1
EVENTS')
want=$(cat <<'TABLE'
installed|state|corvelle 未启动：模块已安装，下次开机时启动|corvelle has not started: the module is installed and starts at the next boot
installed|why|模块已安装，下次开机时启动|the module is installed and starts at the next boot
installed|real|实际电量：50.00 %（bms/capacity_raw：5000）|Real level: 50.00 % (bms/capacity_raw: 5000)
installed|shown|显示电量：50 %（battery/capacity）|Level shown: 50 % (battery/capacity)
installed|hold|满电保持已开启：充满后显示 99，直到充电完成，再显示 100|Full-charge hold on: 99 at full until charging has finished, then 100
installed|hold_note|corvelle 未运行：满电保持的开关在它运行后生效|corvelle is not running: the hold's switch takes effect once it runs
installed|flow|放电|discharging
installed|status|放电中|Discharging
installed|list|模块已安装，下次开机时启动|the module is installed and starts at the next boot
just_ended|state|corvelle 已停止：刚刚结束，原因还没有记入日志|corvelle has stopped: a moment ago, and why is not logged yet
just_ended|why|刚刚结束，原因还没有记入日志|a moment ago, and why is not logged yet
just_ended|advice|稍后再看|Look again in a moment
just_ended|list|运行中，跟随 capacity_raw|running on capacity_raw
other_boot|state|corvelle 未启动：模块这次开机没有运行（是否在 root 管理器中停用了？）|corvelle has not started: the module did not run this boot (is it disabled in the root manager?)
other_boot|why|模块这次开机没有运行（是否在 root 管理器中停用了？）|the module did not run this boot (is it disabled in the root manager?)
other_boot|list|未启动：模块这次开机没有运行（是否在 root 管理器中停用了？）|not started: the module did not run this boot (is it disabled in the root manager?)
unrecorded|state|corvelle 已停止：它和模块的脚本一起被结束了，没有留下记录|corvelle has stopped: it was ended together with the module's scripts, and nothing was logged
unrecorded|why|它和模块的脚本一起被结束了，没有留下记录|it was ended together with the module's scripts, and nothing was logged
unrecorded|advice|重启手机会重新启动它|Rebooting starts it again
unrecorded|level|显示的电量直到下次开机都不再更新|The level shown is no longer updated until the next boot
unrecorded|list|已停止：它和模块的脚本一起被结束了，没有留下记录。显示的电量直到下次开机都不再更新|stopped: it was ended together with the module's scripts, and nothing was logged. The level shown is no longer updated until the next boot
wait_ended|state|corvelle 未启动：等待电量计读数的脚本被结束了，不会再检查；重启手机会重新开始|corvelle has not started: the wait for the figures was ended with the module's scripts and looks no more; rebooting starts it again
wait_ended|why|等待电量计读数的脚本被结束了，不会再检查；重启手机会重新开始|the wait for the figures was ended with the module's scripts and looks no more; rebooting starts it again
wait_ended|list|未启动：等待电量计读数的脚本被结束了，不会再检查；重启手机会重新开始|not started: the wait for the figures was ended with the module's scripts and looks no more; rebooting starts it again
kept|state|corvelle 已停止：读不到实际电量文件（退出状态 2）|corvelle has stopped: the real-capacity file could not be read (exit status 2)
kept|why|读不到实际电量文件|the real-capacity file could not be read
kept|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
kept|level|手机显示电量计自己的电量（停止时为 55 %），由模块保持同步直到下次开机|The phone shows the gauge's own level (55 % when corvelle stopped), kept in step by the module until the next boot
kept|list|已停止（2026-12-24 09:12）：读不到实际电量文件。手机显示电量计自己的电量（停止时为 55 %），由模块保持同步直到下次开机|stopped 2026-12-24 09:12: the real-capacity file could not be read. The phone shows the gauge's own level (55 % when corvelle stopped), kept in step by the module until the next boot
signal|state|corvelle 已停止：另一个进程以信号 15 结束了它（退出状态 143）|corvelle has stopped: another process ended it with signal 15 (exit status 143)
signal|why|另一个进程以信号 15 结束了它|another process ended it with signal 15
signal|level|手机显示电量计自己的电量（停止时为 0 %），由模块保持同步直到下次开机|The phone shows the gauge's own level (0 % when corvelle stopped), kept in step by the module until the next boot
signal|list|已停止（2026-12-24 09:12）：另一个进程以信号 15 结束了它。手机显示电量计自己的电量（停止时为 0 %），由模块保持同步直到下次开机|stopped 2026-12-24 09:12: another process ended it with signal 15. The phone shows the gauge's own level (0 % when corvelle stopped), kept in step by the module until the next boot
frozen|state|corvelle 已停止：读不到 battery/status（退出状态 10）|corvelle has stopped: battery/status could not be read (exit status 10)
frozen|why|读不到 battery/status|battery/status could not be read
frozen|level|显示的电量停在 61 %，直到下次开机都不再更新|The level shown is frozen at 61 % until the next boot
frozen|list|已停止（2026-12-24 09:12）：读不到 battery/status。显示的电量停在 61 %，直到下次开机都不再更新|stopped 2026-12-24 09:12: battery/status could not be read. The level shown is frozen at 61 % until the next boot
unchanged|state|corvelle 已停止：battery/capacity 变为不可写（退出状态 4）|corvelle has stopped: battery/capacity could no longer be written (exit status 4)
unchanged|why|battery/capacity 变为不可写|battery/capacity could no longer be written
unchanged|level|无法交还驱动自己的电量：battery/capacity 停在 ?，直到下次开机|The driver's own level could not be given back: battery/capacity stays at ? until the next boot
unchanged|list|已停止（2026-12-24 09:12）：battery/capacity 变为不可写。无法交还驱动自己的电量：battery/capacity 停在 ?，直到下次开机|stopped 2026-12-24 09:12: battery/capacity could no longer be written. The driver's own level could not be given back: battery/capacity stays at ? until the next boot
not_written|state|corvelle 已停止：启动时缺少电池文件（退出状态 231）|corvelle has stopped: a battery file was missing when it started (exit status 231)
not_written|why|启动时缺少电池文件|a battery file was missing when it started
not_written|level|corvelle 没有写入过电量，显示的 64 % 是系统自己的|corvelle wrote no level: the 64 % shown is the system's own
not_written|list|已停止（2026-12-24 09:12）：启动时缺少电池文件。corvelle 没有写入过电量，显示的 64 % 是系统自己的|stopped 2026-12-24 09:12: a battery file was missing when it started. corvelle wrote no level: the 64 % shown is the system's own
older|state|corvelle 已停止：找不到 corvelle 可执行文件（退出状态 127）|corvelle has stopped: the corvelle executable is missing (exit status 127)
older|why|找不到 corvelle 可执行文件|the corvelle executable is missing
older|advice|请重新安装模块|Reinstall the module
older|level|手机重新显示自己的电量：48 %|The phone shows its own level again: 48 %
older|list|已停止（2026-12-24 09:12）：找不到 corvelle 可执行文件。手机重新显示自己的电量：48 %|stopped 2026-12-24 09:12: the corvelle executable is missing. The phone shows its own level again: 48 %
oldest|state|corvelle 已停止：读不到 battery/current_now（退出状态 1）|corvelle has stopped: battery/current_now could not be read (exit status 1)
oldest|why|读不到 battery/current_now|battery/current_now could not be read
oldest|list|已停止（2026-12-24 09:12）：读不到 battery/current_now。显示的电量直到下次开机都不再更新|stopped 2026-12-24 09:12: battery/current_now could not be read. The level shown is no longer updated until the next boot
hold_off|hold|满电保持已关闭：充满即显示 100|Full-charge hold off: 100 as soon as the battery reads full
hold_off|flow|充电|charging
hold_off|status|充电中|Charging
not_started|state|corvelle 未启动：本机没有 battery/capacity|corvelle has not started: this phone has no battery/capacity
not_started|why|本机没有 battery/capacity|this phone has no battery/capacity
not_started|flow|未充电|not charging
not_started|status|未充电|Not charging
not_started|list|未启动：本机没有 battery/capacity|not started: this phone has no battery/capacity
unread|real|实际电量：读不到 bms/capacity_raw|Real level: bms/capacity_raw cannot be read
byte|state|corvelle 未启动：capacity_raw 为 199，是电量计 78 %（battery/capacity）的 0–255 刻度，且本机没有 real_capacity|corvelle has not started: capacity_raw 199 reads as the 0–255 scale of a 78 % gauge (battery/capacity), and this phone has no real_capacity
byte|why|capacity_raw 为 199，是电量计 78 %（battery/capacity）的 0–255 刻度，且本机没有 real_capacity|capacity_raw 199 reads as the 0–255 scale of a 78 % gauge (battery/capacity), and this phone has no real_capacity
byte|real|实际电量：bms/capacity_raw 读数为 199，不能确定是百分之几|Real level: bms/capacity_raw reads 199, on a scale not confirmed, so no percentage
byte|shown|显示电量：78 %（battery/capacity）|Level shown: 78 % (battery/capacity)
byte|status||Unknown
byte|list|未启动：capacity_raw 为 199，是电量计 78 %（battery/capacity）的 0–255 刻度，且本机没有 real_capacity|not started: capacity_raw 199 reads as the 0–255 scale of a 78 % gauge (battery/capacity), and this phone has no real_capacity
no_source|state|corvelle 等待中：还没有 bms/capacity_raw 或 bms/real_capacity：电池驱动可能还没有就绪；每分钟重新检查|corvelle is waiting: neither bms/capacity_raw nor bms/real_capacity exists yet: the battery driver may not be up; it checks again every minute
no_source|why|还没有 bms/capacity_raw 或 bms/real_capacity：电池驱动可能还没有就绪|neither bms/capacity_raw nor bms/real_capacity exists yet: the battery driver may not be up
no_source|real|实际电量：本机没有 bms/capacity_raw 或 bms/real_capacity|Real level: neither bms/capacity_raw nor bms/real_capacity exists
no_source|list|等待中：电池驱动的文件还没有出现，每分钟重新检查|waiting: the battery driver's files are not there yet; checking again every minute
running|state|corvelle 运行中：PID <pid>，自 <since> 起，跟随 capacity_raw|corvelle is running: pid <pid>, since <since>, on capacity_raw
running|choice|启动时，capacity_raw 为 5000，是电量计 50 %（battery/capacity，real_capacity 50 %）的百分之一单位|At start, capacity_raw 5000 reads as hundredths of the gauge's 50 % (battery/capacity; real_capacity 50 %)
running|status|已充满|Full
no_reading|real|实际电量：电池驱动此刻没有读数（bms/capacity_raw 读数为「-10700」），显示的是电量计自己的电量|Real level: the battery driver gives no reading right now (bms/capacity_raw reads "-10700"): showing its own level
copy|state|corvelle 运行中：PID <pid>|corvelle is running: pid <pid>
copy|list|运行中：一个手动启动的 corvelle|running: a copy of corvelle started by hand
waiting|state|corvelle 等待中：capacity_raw 读数为 -22，是错误码：电量计还没有读数，且real_capacity 读数为「?」，还不是 0 到 100 的整数；每分钟重新检查|corvelle is waiting: capacity_raw reads -22, an error code: the gauge has no reading yet, and real_capacity reads "?", not a whole percent yet; it checks again every minute
waiting|why|capacity_raw 读数为 -22，是错误码：电量计还没有读数，且real_capacity 读数为「?」，还不是 0 到 100 的整数|capacity_raw reads -22, an error code: the gauge has no reading yet, and real_capacity reads "?", not a whole percent yet
waiting|real|实际电量：电池驱动此刻没有读数（bms/capacity_raw 读数为「-22」）|Real level: the battery driver gives no reading right now (bms/capacity_raw reads "-22")
waiting|list|等待中：电量计的读数还不足以判断跟随哪个文件，每分钟重新检查|waiting: the gauge's figures cannot tell yet which file to follow; checking again every minute
exit 7|why|启动时没有收到电量文件的路径|it was started without the real-capacity file's path
exit 7|advice|请重新安装模块|Reinstall the module
exit 20|why|启动时收到多余的参数|it was started with too many arguments
exit 20|advice|请重新安装模块|Reinstall the module
exit 6|why|启动时收到它不支持的电量文件路径|it was started on a real-capacity file it does not support
exit 6|advice|请重新安装模块|Reinstall the module
exit 3|why|无法打开 battery/capacity 写入|battery/capacity could not be opened for writing
exit 3|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 30|why|读不到 battery/current_now|battery/current_now could not be read
exit 30|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 126|why|corvelle 无法运行（不可执行，或不是本机的格式）|corvelle cannot run here (not executable, or not built for this phone)
exit 126|advice|请重新安装模块|Reinstall the module
exit 129|why|信号 1 意外结束了它|signal 1 ended it unexpectedly
exit 129|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 192|why|信号 64 意外结束了它|signal 64 ended it unexpectedly
exit 192|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 0|why|原因不明|for a reason not known
exit 0|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 5|why|原因不明|for a reason not known
exit 5|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
reason raw_unread:|reason|capacity_raw 读数为「?」：电量计还没有读数|capacity_raw reads "?": the gauge has no reading yet
reason raw_not_number:alone|reason|capacity_raw 读数为「abc」，不是整数|capacity_raw reads "abc", not a whole number
reason gauge_unread:alone|reason|电量计自己的电量 bms/capacity 读数为「abc」，无法核对 capacity_raw|the gauge's own level, bms/capacity, reads "abc", so capacity_raw cannot be checked
reason real_unread:|reason|real_capacity 读数为「x」，还无法用它核对 capacity_raw|real_capacity reads "x", so capacity_raw cannot be checked against it yet
reason both:none|reason|电量计为 73 %（bms/capacity，real_capacity 72 %），capacity_raw 为 7313，此时还分不清百分之一单位与 0–255 刻度，且本机没有 real_capacity|at 73 % (bms/capacity; real_capacity 72 %), capacity_raw 7313 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
reason neither:alone|reason|capacity_raw 为 7313，既不是电量计 73 %（bms/capacity，real_capacity 72 %）的百分之一单位，也不是 0–255 刻度|capacity_raw 7313 reads neither as hundredths nor as the 0–255 scale of a 73 % gauge (bms/capacity; real_capacity 72 %)
reason :alone|reason|本机只有 real_capacity（整数百分比）|this phone has real_capacity alone (whole percent)
reason hundredths:|reason|capacity_raw 为 7313，是电量计 73 %（bms/capacity，real_capacity 72 %）的百分之一单位|capacity_raw 7313 reads as hundredths of the gauge's 73 % (bms/capacity; real_capacity 72 %)
capacity missing|reason|本机没有 battery/capacity|this phone has no battery/capacity
capacity read_only|reason|本机的 battery/capacity 无法写入|battery/capacity cannot be written on this phone
not yet no_capacity|reason|还没有 battery/capacity：电池驱动可能还没有就绪|there is no battery/capacity yet: the battery driver may not be up
first reading waiting|reason|原因；先等它的第一个读数（精确到 0.01%），几分钟后才改用 real_capacity（只有整数百分比）|a reason; waiting a few minutes for its first reading (precise to 0.01 %) before real_capacity (whole percent only)
first reading given_up|reason|原因；等了 3 分钟仍没有读数，改用 real_capacity（只有整数百分比）|a reason; no reading after 3 minutes, so real_capacity (whole percent only)
event started|event|已启动，跟随 /sys/class/power_supply/bms/capacity_raw：原因|started on /sys/class/power_supply/bms/capacity_raw: a reason
event waiting|event|等待中：原因；每 60 秒重新检查|waiting: a reason; looking again every 60 s
event still_waiting|event|仍在等待：原因|still waiting: a reason
event not_started|event|未启动：原因|not started: a reason
event stopped|event|corvelle 已停止，退出状态 2；battery/capacity：kept，50（bms/capacity）|corvelle stopped with exit status 2; battery/capacity: kept, 50 (bms/capacity)
event stopped|event|corvelle 已停止，退出状态 231；battery/capacity：not_written，64|corvelle stopped with exit status 231; battery/capacity: not_written, 64
event already_running|event|corvelle 已在运行（PID 4711），不再启动|corvelle is already running (pid 4711); not started again
event already_waiting|event|已在等待电量计的读数（PID 4712），不再启动|already waiting for the figures (pid 4712); not started again
event not_kept|event|不再保持电量：corvelle 的状态又是 running|the level is no longer kept: corvelle's state is running again
event copy_runs|event|手动启动的 corvelle（PID 4713）在运行：模块不再写入电量，由它写入|a copy of corvelle started by hand runs (pid 4713): the module writes the level no more while it does
event copy_ended|event|手动启动的 corvelle（PID 4713）已结束：模块重新保持电量计自己的电量|the copy of corvelle started by hand (pid 4713) has ended: the module keeps the gauge's own level again
event posted|event|通知已发出|notification posted
event posted_as_root|event|通知已以 root 发出|notification posted as root
event no_su|event|通知：没有 /system/bin/su，改以 root 发出|notification: /system/bin/su is missing; posting as root
event su_failed|event|通知：/system/bin/su 失败（状态 1），改以 root 发出|notification: /system/bin/su failed (status 1); posting as root
event no_cmd|event|通知未发出：没有 /system/bin/cmd|notification not posted: /system/bin/cmd is missing
event cmd_failed|event|通知未发出：以 root 运行 /system/bin/cmd 也失败（状态 1）|notification not posted: /system/bin/cmd failed as root too (status 1)
TABLE
)
# Each line one language, short enough for a phone's screen: 100 columns
# at most, with the log's stamp (20) and the installer's mark (2); a figure
# that cannot be read in words, never "?"; Chinese with no space before %
# and no bracket inside a bracket. The module list is measured apart, in
# Chromium, at the managers' own sizes.
while IFS='|' read -r name key zh en; do
	case $key in
	event) room=80 ;;
	install | figures | reason) room=98 ;;
	*) room=100 ;;
	esac
	for text in "$zh" "$en"; do
		[ "$(columns "$text")" -le "$room" ] || fail "$name: $key takes $(columns "$text") columns, over $room: $text"
		case $text in *"?"*) fail "$name: $key shows a \"?\": $text" ;; esac
	done
	case $zh in *[0-9]" %"* | *（*（*）*）*) fail "$name: $key is not written as Chinese is: $zh" ;; esac
done <<<"$got
$facts"
# CORVELLE_GOLDEN_DUMP=FILE writes the words as they are now, to read and
# paste below once they read right.
[ -z "${CORVELLE_GOLDEN_DUMP:-}" ] || printf '%s\n' "$got" "$facts" >"$CORVELLE_GOLDEN_DUMP"
[ "$got
$facts" = "$want" ] || fail "the words:
$(diff <(echo "$want") <(printf '%s\n' "$got" "$facts"))"
