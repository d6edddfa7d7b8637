# shellcheck shell=bash
# Every sentence the phone shows, once, in both languages: the report's
# for each state corvelle can be in (as every surface lays them out), the
# module list's, and each fact's table: why it stopped and what to do, the
# level after a stop, why a file is followed, the installer's lines, the
# notification's titles, the usage lines and the log's. A state file of an
# older version (level_after=own, no level_after at all) still reads. Rows
# are CASE|KEY|ZH|EN, KEY a report key without its _zh and _en, or list; a
# sentence stands at the first case that says it, and only there. The
# page's own words are its table's (module/webroot/src/texts.js), which
# webui.report_js and the page's cases show.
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
	kept) printf '%s\n' state=stopped exit_status=2 "when=$at" "source=$raw" said=无法读取文件，程序强制退出！ level_after=kept level_shown=55 >"$state" ;;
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
		: >"$root/data/adb/corvelle/charging_current_positive"
		;;
	not_started)
		set_battery "$root" status="Not charging" current=-1500
		printf '%s\n' state=not_started "when=$at" "why_zh=原因" "why_en=a reason" "figures_zh=读数" "figures_en=figures" \
			"found=no_capacity - -" >"$state"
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
	for key in headline state why advice choice waiting figures level said real shown hold hold_note flow battery current log; do
		printf '%s|%s|%s|%s\n' "$1" "$key" "$(report_key "${key}_zh")" "$(report_key "${key}_en")"
	done
	printf '%s|status|%s|%s\n' "$1" "$(report_key status_zh)" "$(report_key status)"
	# The list before the first boot is what the installer put there.
	[ "$1" != installed ] || list=installed
	with_lib 'list_state "$2" &&
		printf "%s|list|%s|%s\n" "$1" "$list_zh" "$list_en"' "$1" "$list"
}
# The running daemon's pid and start, as the table writes them.
as_written() {
	local pid since
	out=$(report)
	pid=$(report_key pid) since=$(report_key since)
	sed "${pid:+s/ $pid\([，,）)|]\)/ <pid>\1/g;s/ $pid\$/ <pid>/;}${since:+s/$since/<since>/g}"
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
	# The log as the case left it, its lines measured as the words below.
	while IFS= read -r line; do
		[ "$(columns "$line")" -le 100 ] || fail "$name: a line of the log takes $(columns "$line") columns: $line"
	done <<<"$(log)"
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
		finding=${findings%:*} percent_finding=${findings#*:} real=72
		[ "$percent_finding" != none ] || real=''
		reason_words "$finding" "$percent_finding" "$raw" "$line" "$gauge" "$name" "$real" "$real_line" && printf "reason %s|reason|%s|%s\n" "$findings" "$reason_zh" "$reason_en" &&
			printf "reason %s|figures|%s|%s\n" "$findings" "$figures_zh" "$figures_en" &&
			event_words why "$reason_zh" "$reason_en" && printf "reason %s|event|%s|%s\n" "$findings" "$event_zh" "$event_en" &&
			event_words figures "$figures_zh" "$figures_en" && printf "reason %s|event|%s|%s\n" "$findings" "$event_zh" "$event_en" &&
			install_words why "$reason_zh" "$reason_en" && printf "reason %s|install|%s|%s\n" "$findings" "$install_zh" "$install_en"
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
	# The current as the page shows it, in mA then in µA, in the two columns.
	current_figures 250 -250000 && printf "current figures|current_figures|%s|%s\n" "$current_milliamps" "$current_microamps"
	cannot_serve_words && printf "cannot serve|advice|%s|%s\n" "$advice_zh" "$advice_en"
	hold_failed_words && printf "hold failed|hold|%s|%s\n" "$hold_zh" "$hold_en"
	usage_words hold.sh "[on|off]" && printf "usage|usage|%s|%s\n" "$usage_zh" "$usage_en"
	usage_words report.sh "[--encoded] [--follow | --hold on|off] | --unfollow" &&
		printf "usage report.sh|usage|%s|%s\n" "$usage_zh" "$usage_en"
	overdue_words 6 && printf "overdue|overdue|%s|%s\n" "$overdue_zh" "$overdue_en"
	overdue_words 6 switch && printf "overdue switch|overdue|%s|%s\n" "$overdue_zh" "$overdue_en"
	while IFS="|" read -r event a b c; do
		install_words "$event" "$a" "$b" "$c" && printf "install %s|install|%s|%s\n" "$event" "$install_zh" "$install_en"
	done <<INSTALL
not_arm64|x86_64
refused|原因|a reason
lacks|battery/status、battery/capacity|battery/status, battery/capacity
no_guard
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
	# Looks half a minute apart: the wait is worded as it lasts.
	CORVELLE_RETRY=30 && first_reading_words waiting &&
		printf "first reading, looks 30 s apart|reason|%s|%s\n" "$reason_zh" "$reason_en"
	CORVELLE_RETRY=20 && first_reading_words given_up &&
		printf "first reading, looks 20 s apart|reason|%s|%s\n" "$reason_zh" "$reason_en"
	CORVELLE_RETRY=60
	while IFS="|" read -r event a b c d; do
		event_words "$event" "$a" "$b" "$c" "$d" && printf "event %s|event|%s|%s\n" "$event" "$event_zh" "$event_en"
	done <<EVENTS
started|/sys/class/power_supply/bms/capacity_raw|原因|a reason
waiting|原因|a reason
looks_again
still_waiting|原因|a reason
not_started|原因|a reason
figures|读数|figures
stopped|2
level|kept|50 %
state_gone
already_running|4711
already_waiting|4712
already_started
not_kept|running
copy_runs|4713
copy_ended|4713
copy_instead|4714
manager|disable
manager|remove
manager|none
said|无法读取文件，程序强制退出！|the real level could not be read
posted
posted_as_root
no_su|/system/bin/su
su_failed|/system/bin/su|1
no_cmd|/system/bin/cmd
cmd_failed|/system/bin/cmd|1
EVENTS')
# The page's own words, from its table: each text, with figures where it
# takes them. The page wraps its lines, so they are not measured here.
page=$(node --input-type=module - "$module/webroot/src/texts.js" <<'JS'
import { pathToFileURL } from 'node:url';
const { HEADINGS, TEXTS } = await import(pathToFileURL(process.argv[2]));
const row = (name, [zh, en]) => console.log(`page ${name}|page|${zh}|${en}`);
for (const [name, words] of Object.entries(HEADINGS)) row(`heading ${name}`, words);
const command = 'sh /data/adb/modules/corvelle/report.sh --encoded --follow';
const calls = {
  cannotRun: [command, 'TypeError: ksu.spawn is not a function'],
  ended: [10, command],
  overdue: [command],
  switchSilent: [8],
  failed: [command, 1, 'sh: report.sh: Permission denied'],
  notBase64: ['state=running'],
  notKeyValue: [2, 'Segmentation fault'],
  noState: [undefined],
  reportError: ['cat: x: I/O error'],
  updated: ['09:12:30'],
};
for (const [name, text] of Object.entries(TEXTS)) {
  if (typeof text === 'function') row(name, text(...calls[name]));
  else if (typeof text === 'string') row(name, [text, '']);
  else row(name, text);
}
row('failed, with nothing said', TEXTS.failed(command, 1, ''));
row('noState, one it does not know', TEXTS.noState('odd'));
row('notKeyValue, a long line', TEXTS.notKeyValue(3, 'x'.repeat(70)));
JS
)
facts="$facts
$page"
want=$(cat <<'TABLE'
installed|headline|corvelle 未启动|corvelle did not start
installed|state|corvelle 未启动：模块已安装，下次开机时启动|corvelle has not started: the module is installed and starts at the next boot
installed|why|模块已安装，下次开机时启动|the module is installed and starts at the next boot
installed|real|实际电量：50.00%（bms/capacity_raw：5000）|Real level: 50.00 % (bms/capacity_raw: 5000)
installed|shown|显示电量：50%（battery/capacity）|Level shown: 50 % (battery/capacity)
installed|hold|满电保持已开启：充满后先显示 99，充电结束后再显示 100|Full-charge hold on: 99 at full until charging has finished, then 100
installed|hold_note|corvelle 没有运行：开关在它运行后生效|corvelle is not running: the switch takes effect once it runs
installed|flow|放电|discharging
installed|battery|电池状态：放电中|Battery status: Discharging
installed|current|电流：250 mA，放电（current_now：250000）|Current: 250 mA, discharging (current_now: 250000)
installed|status|放电中|Discharging
installed|list|已安装，重启后启动|Installed; starts after a reboot
just_ended|headline|corvelle 已停止|corvelle stopped
just_ended|state|corvelle 已停止：刚刚停止，原因稍后记入日志|corvelle has stopped: it stopped a moment ago, and the log will say why
just_ended|why|刚刚停止，原因稍后记入日志|it stopped a moment ago, and the log will say why
just_ended|advice|稍后再看|Look again in a moment
just_ended|list|已停止|Stopped
other_boot|state|corvelle 未启动：模块这次开机没有运行，可能在 root 管理器中被停用了|corvelle has not started: the module did not run this boot; it may be disabled in the root manager
other_boot|why|模块这次开机没有运行，可能在 root 管理器中被停用了|the module did not run this boot; it may be disabled in the root manager
other_boot|list|未启动，显示手机自己的电量|Not started; showing the phone's own level
unrecorded|state|corvelle 已停止：它和模块的脚本一起被结束，没有留下记录|corvelle has stopped: it was ended together with the module's scripts, leaving no record
unrecorded|why|它和模块的脚本一起被结束，没有留下记录|it was ended together with the module's scripts, leaving no record
unrecorded|advice|重启手机会重新启动它|Rebooting starts it again
unrecorded|level|显示的电量直到下次开机都不再更新|The level shown no longer changes until the next boot
unrecorded|list|已停止，电量停住直到重启|Stopped; the level is stuck till reboot
wait_ended|state|corvelle 未启动：等待读数的脚本已被终止，重启手机后会重新等待|corvelle has not started: the wait for a reading was ended; rebooting starts it again
wait_ended|why|等待读数的脚本已被终止，重启手机后会重新等待|the wait for a reading was ended; rebooting starts it again
kept|state|corvelle 已停止：读不到实际电量（退出状态 2）|corvelle has stopped: the real level could not be read (exit status 2)
kept|why|读不到实际电量|the real level could not be read
kept|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
kept|level|手机显示自己的电量（停止时为 55%），直到下次开机都由模块保持同步|The phone shows its own level (55 % at the stop), kept in step till next boot
kept|said|corvelle 的原话：无法读取文件，程序强制退出！|corvelle's message (in Chinese, above) means: the real level could not be read
kept|list|已停止，显示手机自己的电量|Stopped; showing the phone's own level
signal|state|corvelle 已停止：被其他应用或手动停止（退出状态 143）|corvelle has stopped: it was stopped by another app or by hand (exit status 143)
signal|why|被其他应用或手动停止|it was stopped by another app or by hand
signal|level|手机显示自己的电量（停止时为 0%），直到下次开机都由模块保持同步|The phone shows its own level (0 % at the stop), kept in step till next boot
frozen|state|corvelle 已停止：读不到电池状态（退出状态 10）|corvelle has stopped: the battery status could not be read (exit status 10)
frozen|why|读不到电池状态|the battery status could not be read
frozen|level|显示的电量停在 61%，直到下次开机|The level shown stays at 61 % until the next boot
unchanged|state|corvelle 已停止：系统不再允许写入显示的电量（退出状态 4）|corvelle has stopped: the level shown could no longer be written (exit status 4)
unchanged|why|系统不再允许写入显示的电量|the level shown could no longer be written
unchanged|level|无法恢复显示手机自己的电量：系统拒绝写入，模块会一直重试|Could not restore the phone's own level: the write is refused, and the module keeps trying
not_written|state|corvelle 已停止：启动时缺少电池文件（退出状态 231）|corvelle has stopped: a battery file was missing when it started (exit status 231)
not_written|why|启动时缺少电池文件|a battery file was missing when it started
not_written|level|corvelle 没有写入过电量：显示的 64% 是手机自己的电量|corvelle wrote no level: the 64 % shown is the phone's own level
older|state|corvelle 已停止：找不到 corvelle 程序（退出状态 127）|corvelle has stopped: the corvelle program is missing (exit status 127)
older|why|找不到 corvelle 程序|the corvelle program is missing
older|advice|请重新安装模块|Reinstall the module
older|level|手机重新显示自己的电量：48%|The phone shows its own level again: 48 %
oldest|state|corvelle 已停止：读不到电池电流（退出状态 1）|corvelle has stopped: the battery current could not be read (exit status 1)
oldest|why|读不到电池电流|the battery current could not be read
hold_off|hold|满电保持已关闭：电池一充满就显示 100|Full-charge hold off: 100 as soon as the battery is full
hold_off|flow|充电|charging
hold_off|battery|电池状态：充电中|Battery status: Charging
hold_off|current|电流：1.5 mA，充电（current_now：-1500）|Current: 1.5 mA, charging (current_now: -1500)
hold_off|status|充电中|Charging
positive|hold|满电保持已开启，但对本机无效：充电电流读数为正，一充满就显示 100|Full-charge hold on, but it cannot work here: the charging current reads positive, so full shows 100
positive|current|电流：1500 mA，充电（current_now：1500000）|Current: 1500 mA, charging (current_now: 1500000)
not_started|state|corvelle 未启动：原因|corvelle has not started: a reason
not_started|why|原因|a reason
not_started|advice|corvelle 无法用于本机，可以在 root 管理器中卸载它|corvelle cannot serve this phone; you can uninstall it in the root manager
not_started|figures|读数|figures
not_started|level|corvelle 没有写入过电量：显示的 50% 是手机自己的电量|corvelle wrote no level: the 50 % shown is the phone's own level
not_started|flow|未充电|not charging
not_started|battery|电池状态：未充电|Battery status: Not charging
not_started|current|电流：1.5 mA，未充电（current_now：-1500）|Current: 1.5 mA, not charging (current_now: -1500)
not_started|status|未充电|Not charging
unread|real|实际电量：读不到 bms/capacity_raw|Real level: bms/capacity_raw cannot be read
byte|state|corvelle 未启动：电池驱动只给出粗略的读数|corvelle has not started: your battery driver gives only a coarse reading
byte|why|电池驱动只给出粗略的读数|your battery driver gives only a coarse reading
byte|figures|capacity_raw 199；battery/capacity 78%；没有 real_capacity|capacity_raw 199; battery/capacity 78 %; no real_capacity
byte|level|corvelle 没有写入过电量：显示的 78% 是手机自己的电量|corvelle wrote no level: the 78 % shown is the phone's own level
byte|real|实际电量：bms/capacity_raw 读数为 199，刻度未经确认，无法换算为百分比|Real level: bms/capacity_raw reads 199; its scale is unconfirmed, so no percentage is shown
byte|shown|显示电量：78%（battery/capacity）|Level shown: 78 % (battery/capacity)
byte|battery|电池状态：未知|Battery status: Unknown
byte|current|电流：0 mA（current_now：0）|Current: 0 mA (current_now: 0)
byte|log|日志：/data/adb/corvelle/corvelle.log|Log: /data/adb/corvelle/corvelle.log
byte|status|未知|Unknown
no_source|state|corvelle 等待中：电池驱动可能还没有就绪|corvelle is waiting: the battery driver may not be up yet
no_source|why|电池驱动可能还没有就绪|the battery driver may not be up yet
no_source|waiting|每 60 秒重新检查，一旦可以就启动|It looks again every 60 s and starts as soon as it can
no_source|figures|没有 bms/capacity_raw 和 bms/real_capacity|neither bms/capacity_raw nor bms/real_capacity exists
no_source|real|实际电量：本机没有实际电量的文件|Real level: this phone has no real-level file
no_source|list|等待驱动，显示手机自己的电量|Waiting for the driver; showing the phone's own level
running|state|corvelle 运行中（PID <pid>，自 <since> 起）|corvelle is running (pid <pid>, since <since>)
running|choice|跟随 capacity_raw：精确到 0.01%|Following capacity_raw: precise to 0.01 %
running|figures|capacity_raw 5000；battery/capacity 50%；real_capacity 50%|capacity_raw 5000; battery/capacity 50 %; real_capacity 50 %
running|battery|电池状态：已充满|Battery status: Full
running|status|已充满|Full
running|list|运行中，精确到 0.01%|Running, precise to 0.01 %
no_reading|real|实际电量：电池驱动此刻没有读数，暂时显示手机自己的电量|Real level: the battery driver gives no reading now; showing the phone's own level
copy|state|手动启动的 corvelle 正在运行（PID <pid>）|A copy of corvelle started by hand is running (pid <pid>)
copy|list|手动启动的 corvelle 正在运行|A copy started by hand is running
waiting|state|corvelle 等待中：电池驱动还没有读数|corvelle is waiting: the battery driver has no reading yet
waiting|why|电池驱动还没有读数|the battery driver has no reading yet
waiting|figures|capacity_raw 读数为 -22（错误码）；读不到 real_capacity|capacity_raw reads -22, an error code; real_capacity cannot be read
waiting|real|实际电量：电池驱动此刻没有读数（bms/capacity_raw：-22）|Real level: the battery driver gives no reading now (bms/capacity_raw: -22)
waiting|list|等待读数，显示手机自己的电量|Waiting for a reading; showing the phone's own level
exit 7|why|启动时没有收到要跟随的文件|it was started without the file to follow
exit 7|advice|请重新安装模块|Reinstall the module
exit 20|why|启动时收到多余的参数|it was started with too many arguments
exit 20|advice|请重新安装模块|Reinstall the module
exit 6|why|启动时收到它不支持的文件|it was started on a file it does not support
exit 6|advice|请重新安装模块|Reinstall the module
exit 3|why|无法写入显示的电量|the level shown could not be written
exit 3|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 30|why|读不到电池电流|the battery current could not be read
exit 30|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 126|why|corvelle 无法在本机运行|corvelle cannot run on this phone
exit 126|advice|请重新安装模块|Reinstall the module
exit 137|why|被其他应用或手动强行结束|it was killed by another app or by hand
exit 137|advice|重启手机会重新启动它|Rebooting starts it again
exit 139|why|它崩溃了|it crashed
exit 139|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 129|why|被信号 1 意外终止|signal 1 ended it unexpectedly
exit 129|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 192|why|被信号 64 意外终止|signal 64 ended it unexpectedly
exit 192|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 0|why|原因不明|the reason is not known
exit 0|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
exit 5|why|原因不明|the reason is not known
exit 5|advice|重启手机会重新启动它；若再次发生，请附上日志报告|Rebooting starts it again; if it happens again, please report it with the log
reason raw_error:not_percent|reason|电池驱动还没有读数|the battery driver has no reading yet
reason raw_error:not_percent|figures|capacity_raw 读数为 abc（错误码）；real_capacity 读数为「x」|capacity_raw reads abc, an error code; real_capacity reads "x"
reason raw_error:not_percent|event|原因：电池驱动还没有读数|why: the battery driver has no reading yet
reason raw_error:not_percent|event|读数：capacity_raw 读数为 abc（错误码）；real_capacity 读数为「x」|figures: capacity_raw reads abc, an error code; real_capacity reads "x"
reason raw_error:not_percent|install|原因：电池驱动还没有读数|Why: the battery driver has no reading yet
reason raw_unread:|reason|电池驱动还没有读数|the battery driver has no reading yet
reason raw_unread:|figures|读不到 capacity_raw|capacity_raw cannot be read
reason raw_unread:|event|原因：电池驱动还没有读数|why: the battery driver has no reading yet
reason raw_unread:|event|读数：读不到 capacity_raw|figures: capacity_raw cannot be read
reason raw_unread:|install|原因：电池驱动还没有读数|Why: the battery driver has no reading yet
reason raw_not_number:alone|reason|只有整数百分比：电池驱动的读数不是数字|whole percent only: the battery driver's reading is not a number
reason raw_not_number:alone|figures|capacity_raw 读数为「abc」|capacity_raw reads "abc"
reason raw_not_number:alone|event|原因：只有整数百分比：电池驱动的读数不是数字|why: whole percent only: the battery driver's reading is not a number
reason raw_not_number:alone|event|读数：capacity_raw 读数为「abc」|figures: capacity_raw reads "abc"
reason raw_not_number:alone|install|原因：只有整数百分比：电池驱动的读数不是数字|Why: whole percent only: the battery driver's reading is not a number
reason gauge_unread:alone|reason|只有整数百分比：读不到手机自己的电量，无法核对精确读数|whole percent only: the precise reading cannot be checked
reason gauge_unread:alone|figures|bms/capacity 读数为「abc」|bms/capacity reads "abc"
reason gauge_unread:alone|event|原因：只有整数百分比：读不到手机自己的电量，无法核对精确读数|why: whole percent only: the precise reading cannot be checked
reason gauge_unread:alone|event|读数：bms/capacity 读数为「abc」|figures: bms/capacity reads "abc"
reason gauge_unread:alone|install|原因：只有整数百分比：读不到手机自己的电量，无法核对精确读数|Why: whole percent only: the precise reading cannot be checked
reason real_unread:|reason|还无法核对精确读数|the precise reading cannot be checked yet
reason real_unread:|figures|real_capacity 读数为「x」|real_capacity reads "x"
reason real_unread:|event|原因：还无法核对精确读数|why: the precise reading cannot be checked yet
reason real_unread:|event|读数：real_capacity 读数为「x」|figures: real_capacity reads "x"
reason real_unread:|install|原因：还无法核对精确读数|Why: the precise reading cannot be checked yet
reason both:none|reason|电量太低，还分不清读数的刻度|the level is too low to tell the reading's scale yet
reason both:none|figures|capacity_raw 7313；bms/capacity 73%；没有 real_capacity|capacity_raw 7313; bms/capacity 73 %; no real_capacity
reason both:none|event|原因：电量太低，还分不清读数的刻度|why: the level is too low to tell the reading's scale yet
reason both:none|event|读数：capacity_raw 7313；bms/capacity 73%；没有 real_capacity|figures: capacity_raw 7313; bms/capacity 73 %; no real_capacity
reason both:none|install|原因：电量太低，还分不清读数的刻度|Why: the level is too low to tell the reading's scale yet
reason neither:alone|reason|只有整数百分比：读数与手机自己的电量对不上|whole percent only: the reading does not match the phone's own level
reason neither:alone|figures|capacity_raw 7313；bms/capacity 73%；real_capacity 72%|capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason neither:alone|event|原因：只有整数百分比：读数与手机自己的电量对不上|why: whole percent only: the reading does not match the phone's own level
reason neither:alone|event|读数：capacity_raw 7313；bms/capacity 73%；real_capacity 72%|figures: capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason neither:alone|install|原因：只有整数百分比：读数与手机自己的电量对不上|Why: whole percent only: the reading does not match the phone's own level
reason byte:alone|reason|只有整数百分比：电池驱动只给出粗略的读数|whole percent only: your battery driver gives only a coarse reading
reason byte:alone|figures|capacity_raw 7313；bms/capacity 73%；real_capacity 72%|capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason byte:alone|event|原因：只有整数百分比：电池驱动只给出粗略的读数|why: whole percent only: your battery driver gives only a coarse reading
reason byte:alone|event|读数：capacity_raw 7313；bms/capacity 73%；real_capacity 72%|figures: capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason byte:alone|install|原因：只有整数百分比：电池驱动只给出粗略的读数|Why: whole percent only: your battery driver gives only a coarse reading
reason :alone|reason|只有整数百分比|whole percent only
reason :alone|figures|本机只有 real_capacity|this phone has real_capacity alone
reason :alone|event|原因：只有整数百分比|why: whole percent only
reason :alone|event|读数：本机只有 real_capacity|figures: this phone has real_capacity alone
reason :alone|install|原因：只有整数百分比|Why: whole percent only
reason :not_percent|reason|电池驱动还没有读数|the battery driver has no reading yet
reason :not_percent|figures|real_capacity 读数为「x」|real_capacity reads "x"
reason :not_percent|event|原因：电池驱动还没有读数|why: the battery driver has no reading yet
reason :not_percent|event|读数：real_capacity 读数为「x」|figures: real_capacity reads "x"
reason :not_percent|install|原因：电池驱动还没有读数|Why: the battery driver has no reading yet
reason hundredths:|reason|精确到 0.01%|precise to 0.01 %
reason hundredths:|figures|capacity_raw 7313；bms/capacity 73%；real_capacity 72%|capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason hundredths:|event|原因：精确到 0.01%|why: precise to 0.01 %
reason hundredths:|event|读数：capacity_raw 7313；bms/capacity 73%；real_capacity 72%|figures: capacity_raw 7313; bms/capacity 73 %; real_capacity 72 %
reason hundredths:|install|原因：精确到 0.01%|Why: precise to 0.01 %
capacity missing|reason|本机没有显示电量的文件|this phone has no file for the level shown
capacity missing|figures|没有 battery/capacity|there is no battery/capacity
capacity read_only|reason|本机不允许写入显示的电量|this phone does not let the level shown be written
capacity read_only|figures|battery/capacity 无法写入|battery/capacity cannot be written
not yet|reason|电池驱动可能还没有就绪|the battery driver may not be up yet
list note off|list_note|满电保持已关闭|hold off
list note positive|list_note|满电保持无效|hold cannot work
headline stopped|headline|corvelle 已停止|corvelle stopped
headline not_started|headline|corvelle 未启动|corvelle did not start
about|about|操作按钮：开关满电保持。|Action button: hold on or off.
current figures|current_figures|250 mA|-250000 µA
cannot serve|advice|corvelle 无法用于本机，可以在 root 管理器中卸载它|corvelle cannot serve this phone; you can uninstall it in the root manager
hold failed|hold|满电保持未能切换：无法写入 /data/adb/corvelle/no_trickle|The full-charge hold could not be switched: /data/adb/corvelle/no_trickle cannot be written
usage|usage|用法：hold.sh [on|off]|usage: hold.sh [on|off]
usage report.sh|usage|用法：report.sh [--encoded] [--follow | --hold on|off] | --unfollow|usage: report.sh [--encoded] [--follow | --hold on|off] | --unfollow
overdue|overdue|报告没有在 6 秒内读完，已结束|The report was not read within 6 seconds and was ended
overdue switch|overdue|开关没有在 6 秒内完成，已结束|The switch did not end within 6 seconds and was ended
install not_arm64|install|corvelle 只能安装在 64 位 ARM 手机上（本机：x86_64）|corvelle installs only on 64-bit ARM phones (this one: x86_64)
install refused|install|corvelle 无法用于本机|corvelle cannot serve this phone
install lacks|install|缺少电池文件（battery/status、battery/capacity）|battery files missing (battery/status, battery/capacity)
install no_guard|install|本机无法运行模块的 guard 程序，它在 corvelle 停止后保持电量同步|this phone cannot run the module's guard, which keeps the level once corvelle stops
install files_present|install|电池文件齐全|The battery files are present
install follows|install|corvelle 将跟随 capacity_raw|corvelle will follow capacity_raw
install would_wait|install|按此刻的读数，corvelle 会先等待|Going by the current readings, corvelle will wait first
install looks_again|install|开机后每 60 秒重新检查，一旦可以就启动|After the boot, it looks again every 60 s and starts as soon as it can
install positive|install|本机充电时电流读数为正（1500000）：满电保持在本机无效|This phone's charging current reads positive (1500000): the full-charge hold cannot work here
install positive_why|install|满电保持要等电流不小于 0，本机一充满就显示 100|The hold waits for a current of zero or more, so here full shows 100 at once
install from_recovery|install|从恢复模式安装：没有检查本机的电池文件|Installed from recovery: the phone's battery files were not checked
install list_says|install|重启后，模块列表会显示它的状态|After the reboot, the module list shows how it stands
install starts|install|corvelle 每次开机时启动|corvelle starts at every boot
install action|install|操作按钮可开关满电保持|The action button switches the full-charge hold off and on
first reading waiting|reason|电池驱动的精确读数最多可能要等 3 分钟|the driver's precise reading may take up to 3 minutes
first reading given_up|reason|只有整数百分比：等了 3 分钟仍没有精确读数|whole percent only: no precise reading after 3 minutes
first reading, looks 30 s apart|reason|电池驱动的精确读数最多可能要等 90 秒|the driver's precise reading may take up to 90 s
first reading, looks 20 s apart|reason|只有整数百分比：等了 1 分钟仍没有精确读数|whole percent only: no precise reading after 1 minute
event started|event|已启动，跟随 capacity_raw|started on capacity_raw
event waiting|event|等待中：原因|waiting: a reason
event looks_again|event|每 60 秒重新检查，一旦可以就启动|It looks again every 60 s and starts as soon as it can
event still_waiting|event|仍在等待：原因|still waiting: a reason
event not_started|event|未启动：原因|not started: a reason
event figures|event|读数：读数|figures: figures
event stopped|event|corvelle 已停止：读不到实际电量（退出状态 2）|corvelle stopped: the real level could not be read (exit status 2)
event level|event|手机显示自己的电量（停止时为 50%），直到下次开机都由模块保持同步|The phone shows its own level (50 % at the stop), kept in step till next boot
event state_gone|event|状态文件不见了：已重新写入，模块继续跟随手机自己的电量|the state file was gone: written again, and the module keeps the level
event already_running|event|corvelle 已在运行（PID 4711），不再启动|corvelle is already running (pid 4711); not started again
event already_waiting|event|已在等待读数（PID 4712），不再启动|already waiting for a reading (pid 4712); not started again
event already_started|event|模块的另一次启动正在进行，不再启动|another start of the module is under way; not started again
event not_kept|event|不再跟随手机自己的电量：corvelle 又启动了|no longer keeping the phone's own level: corvelle started again
event copy_runs|event|手动启动的 corvelle（PID 4713）正在运行，模块不再写入电量|a copy started by hand is running (pid 4713): the module stops writing
event copy_ended|event|手动启动的 corvelle（PID 4713）已结束，模块重新跟随手机自己的电量|the copy started by hand (pid 4713) has ended: the module keeps the level again
event copy_instead|event|手动启动的 corvelle（PID 4714）正在运行，模块不再等待|a copy started by hand is running (pid 4714): the module waits no more
event manager|event|模块已在 root 管理器中停用：本次开机照常运行到重启|the module was disabled in the root manager: it goes on until the reboot
event manager|event|模块将在重启时卸载：本次开机照常运行到重启|the module is to be removed at the reboot: it goes on until then
event manager|event|root 管理器中的停用或卸载已撤销|the disabling or removal in the root manager was taken back
event said|event|corvelle 的原话：无法读取文件，程序强制退出！|corvelle's message (in Chinese, above) means: the real level could not be read
event posted|event|通知已发出|notification posted
event posted_as_root|event|已以 root 身份发出通知|notification posted as root
event no_su|event|通知：没有 /system/bin/su，改以 root 发出|notification: /system/bin/su is missing; posting as root
event su_failed|event|通知：/system/bin/su 失败（状态 1），改以 root 发出|notification: /system/bin/su failed (status 1); posting as root
event no_cmd|event|通知未发出：没有 /system/bin/cmd|notification not posted: /system/bin/cmd is missing
event cmd_failed|event|通知未发出：以 root 运行 /system/bin/cmd 也失败（状态 1）|notification not posted: /system/bin/cmd failed as root too (status 1)
page heading stateHeading|page|运行状态|State
page heading reading|page|读取中…|Reading…
page heading battery|page|电量|Battery
page heading real|page|实际电量|Real level
page heading shown|page|显示电量|Level shown
page heading status|page|电池状态|Status
page heading current|page|电流|Current
page heading hold|page|满电保持|Full-charge hold
page heading chart|page|本次查看期间的电量|Levels during this visit
page heading log|page|日志最后几行|Last lines of the log
page noBridge|page|找不到 root 管理器的 JavaScript 接口（ksu.spawn）：请在 KernelSU、APatch 或 WebUI 应用中打开本页。|The root manager's JavaScript bridge (ksu.spawn) is missing: open this page in KernelSU, APatch or a WebUI app.
page cannotRun|page|无法运行命令 sh /data/adb/modules/corvelle/report.sh --encoded --follow：TypeError: ksu.spawn is not a function|Cannot run sh /data/adb/modules/corvelle/report.sh --encoded --follow: TypeError: ksu.spawn is not a function
page rootRefused|page|root 管理器拒绝了 root 权限：请在管理器中允许本模块的页面使用 root。|The root manager refused root: allow root for this module's page in the manager.
page ended|page|命令 10 秒内没有回应，已结束：sh /data/adb/modules/corvelle/report.sh --encoded --follow|No answer in 10 seconds, so it was ended: sh /data/adb/modules/corvelle/report.sh --encoded --follow
page overdue|page|报告没有按时读完，已结束：sh /data/adb/modules/corvelle/report.sh --encoded --follow|The report was not read in its time and was ended: sh /data/adb/modules/corvelle/report.sh --encoded --follow
page retryNow|page|立即重试|Try again now
page switchSilent|page|开关 8 秒内没有回应：不知道满电保持是否已切换|The switch had no answer in 8 seconds: whether the hold changed is not known
page failed|page|命令失败（退出状态 1）：sh /data/adb/modules/corvelle/report.sh --encoded --follow：sh: report.sh: Permission denied|The command failed (exit status 1): sh /data/adb/modules/corvelle/report.sh --encoded --follow: sh: report.sh: Permission denied
page notBase64|page|报告格式不对：不是 base64：state=running|The report is malformed: not base64: state=running
page notKeyValue|page|报告格式不对：第 2 行不是“键=值”：Segmentation fault|The report is malformed: line 2 is not key=value: Segmentation fault
page noState|page|报告格式不对：没有可识别的 state（缺失）|The report is malformed: no state it knows (missing)
page reportError|page|报告出错：cat: x: I/O error|The report met an error: cat: x: I/O error
page updated|page|更新于 09:12:30|updated 09:12:30
page logEmpty|page|（日志为空）|(the log is empty)
page switching|page|正在切换…|Switching…
page realSeries|page|实际 real %|
page shownSeries|page|显示 shown %|
page failed, with nothing said|page|命令失败（退出状态 1）：sh /data/adb/modules/corvelle/report.sh --encoded --follow|The command failed (exit status 1): sh /data/adb/modules/corvelle/report.sh --encoded --follow
page noState, one it does not know|page|报告格式不对：没有可识别的 state（odd）|The report is malformed: no state it knows (odd)
page notKeyValue, a long line|page|报告格式不对：第 3 行不是“键=值”：xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…|The report is malformed: line 3 is not key=value: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…
TABLE
)
# CORVELLE_GOLDEN_DUMP=FILE writes the words as they are now, to read and
# paste below once they read right.
[ -z "${CORVELLE_GOLDEN_DUMP:-}" ] || printf '%s\n' "$got" "$facts" >"$CORVELLE_GOLDEN_DUMP"
# Each line one language, short enough for a phone's screen: 100 columns
# at most, with the log's stamp (20) and the installer's mark (2); a figure
# that cannot be read in words, never "?"; Chinese with no space before %
# and no bracket inside a bracket. The module list is measured apart, in
# Chromium, at the managers' own sizes.
while IFS='|' read -r name key zh en; do
	case $key in
	page) room=1000 ;;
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
[ "$got
$facts" = "$want" ] || fail "the words:
$(diff <(echo "$want") <(printf '%s\n' "$got" "$facts"))"
