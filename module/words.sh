# shellcheck shell=sh
# Every sentence the phone shows of corvelle, in Chinese and English side
# by side: one function a fact, each setting FACT_zh and FACT_en from the
# figures it is given. lib.sh sources this file; the scripts and the
# report (and through it the WebUI page) lay these sentences out and word
# nothing of their own. To change what the phone says, change it here.
#
#   exit_words STATUS            why_zh/en, advice_zh/en: why it stopped, what to do
#   level_words AFTER SHOWN      level_zh/en: the level shown once it stopped
#   flow_words FLOW              flow_zh/en: which way the current flows
#   status_words STATUS          status_zh: the battery's status word
#   hold_words HOLD              hold_zh/en: what the full-charge hold does
#   hold_note_words              hold_note_zh/en: a switch while corvelle does not run
#   reason_words                 reason_zh/en: why that file is followed, or none
#   choice_words ZH EN           choice_zh/en: why that file, by the figures at start
#   state_words                  state_zh/en: how corvelle stands, one sentence
#   not_this_boot_words WHICH    not_this_boot_zh/en: a state that no longer holds
#   installed_words              installed_zh/en: installed, not run yet
#   list_words STATE             list_zh/en: the state, short, for the module list
#   real_words FILE LINE PERCENT real_zh/en: the real level and where it comes from
#   capacity_words WHAT          reason_zh/en: battery/capacity missing or read-only
#   not_yet_words FOUND          reason_zh/en: a file missing early in a boot, maybe not up yet
#   first_reading_words WHICH    reason_zh/en: capacity_raw waited for, or given up on
#   log_words                    log_zh/en: where the log is
#   shown_words SHOWN            shown_zh/en: the level the system shows
#   event_words EVENT ARG...     event_zh/en: a line of the log
#   said_words SAID WHY_EN       said_zh/en: the daemon's own last line
#
# English words that begin a sentence are written with their capital: the
# phone's shells may have no tr. Fragments (why, the reasons) are lower
# case, for the sentences they go into.
# shellcheck disable=SC2034 # the names are for the scripts that source this
# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# shellcheck disable=SC2154 # the figures are lib.sh's, read_state's st_ values among them

# exit_words STATUS: why corvelle stopped with STATUS as a parent sees it
# (each status the daemon exits with, 999 seen as 231; the shell's 126 and
# 127; the signals; "?" while the status is on its way), and what to do.
exit_words() {
	local reboot_zh="重启手机会重新启动它；若再次发生，请附上日志报告" \
		reboot_en="Rebooting starts it again; if it happens again, please report it with the log" \
		reinstall_zh="请重新安装模块" reinstall_en="Reinstall the module"
	advice_zh=$reboot_zh advice_en=$reboot_en
	case $1 in
	7) why_zh="启动时没有收到电量文件的路径" why_en="it was started without the real-capacity file's path"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	20) why_zh="启动时收到多余的参数" why_en="it was started with too many arguments"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	6) why_zh="启动时收到它不支持的电量文件路径" why_en="it was started on a real-capacity file it does not support"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	231) why_zh="启动时缺少电池文件" why_en="a battery file was missing when it started" ;;
	2) why_zh="读不到实际电量文件" why_en="the real-capacity file could not be read" ;;
	4) why_zh="battery/capacity 变为不可写" why_en="battery/capacity could no longer be written" ;;
	3) why_zh="无法打开 battery/capacity 写入" why_en="battery/capacity could not be opened for writing" ;;
	10) why_zh="读不到 battery/status" why_en="battery/status could not be read" ;;
	1 | 30) why_zh="读不到 battery/current_now" why_en="battery/current_now could not be read" ;;
	126) why_zh="corvelle 无法运行（不可执行，或不是本机的格式）" why_en="corvelle cannot run here (not executable, or not built for this phone)"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	127) why_zh="找不到 corvelle 可执行文件" why_en="the corvelle executable is missing"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	"?") why_zh="刚刚结束，原因还没有记入日志" why_en="a moment ago, and why is not logged yet"
		advice_zh="稍后再看" advice_en="Look again in a moment" ;;
	-) why_zh="它和模块的脚本一起被结束了，没有留下记录" why_en="it was ended together with the module's scripts, and nothing was logged"
		advice_zh="重启手机会重新启动它" advice_en="Rebooting starts it again" ;;
	137 | 143) why_zh="另一个进程以信号 $(($1 - 128)) 结束了它" why_en="another process ended it with signal $(($1 - 128))"
		advice_zh="重启手机会重新启动它" advice_en="Rebooting starts it again" ;;
	*)
		# A shell reports a process that a signal ended as 128 plus its
		# number, and Linux numbers its signals up to 64.
		if [ "$1" -gt 128 ] 2>/dev/null && [ "$1" -le 192 ]; then
			why_zh="信号 $(($1 - 128)) 意外结束了它" why_en="signal $(($1 - 128)) ended it unexpectedly"
		else
			why_zh="原因不明" why_en="for a reason not known"
		fi
		;;
	esac
}

# level_words AFTER SHOWN: what became of the level shown once corvelle
# stopped, as give_back left it (AFTER; "own" is an older version's), with
# SHOWN, what battery/capacity read then.
level_words() {
	local shown
	shown=$(as_percent "$CORVELLE_CAPACITY" "$2")
	shown=${shown:-${2:-?}}
	case $1 in
	kept) level_zh="手机显示电量计自己的电量（停止时为 $shown），由模块保持同步直到下次开机" level_en="The phone shows the gauge's own level ($shown when corvelle stopped), kept in step by the module until the next boot" ;;
	own) level_zh="手机重新显示自己的电量：$shown" level_en="The phone shows its own level again: $shown" ;;
	frozen) level_zh="显示的电量停在 $shown，直到下次开机都不再更新" level_en="The level shown is frozen at $shown until the next boot" ;;
	unchanged) level_zh="无法交还驱动自己的电量：battery/capacity 停在 $shown，直到下次开机" level_en="The driver's own level could not be given back: battery/capacity stays at $shown until the next boot" ;;
	not_written) level_zh="corvelle 没有写入过电量，显示的 $shown 是系统自己的" level_en="corvelle wrote no level: the $shown shown is the system's own" ;;
	*) level_zh="显示的电量直到下次开机都不再更新" level_en="The level shown is no longer updated until the next boot" ;;
	esac
}

# flow_words FLOW: as_current's way the current flows; nothing for none.
flow_words() {
	case $1 in
	charging) flow_zh="充电" flow_en="charging" ;;
	discharging) flow_zh="放电" flow_en="discharging" ;;
	not_charging) flow_zh="未充电" flow_en="not charging" ;;
	*) flow_zh='' flow_en='' ;;
	esac
}

# status_words STATUS: the battery's status word in Chinese, empty for a
# word it does not know; the English is the kernel's own word.
status_words() {
	case $1 in
	Charging) status_zh=充电中 ;;
	Full) status_zh=已充满 ;;
	Discharging) status_zh=放电中 ;;
	"Not charging") status_zh=未充电 ;;
	*) status_zh='' ;;
	esac
}

# hold_words on|off: what the full-charge hold does.
hold_words() {
	case $1 in
	on) hold_zh="满电保持已开启：充满后显示 99，直到充电完成，再显示 100" hold_en="Full-charge hold on: 99 at full until charging has finished, then 100" ;;
	off) hold_zh="满电保持已关闭：充满即显示 100" hold_en="Full-charge hold off: 100 as soon as the battery reads full" ;;
	esac
}

# hold_note_words: what a switch of the hold does while corvelle does not run.
hold_note_words() {
	hold_note_zh="corvelle 未运行：满电保持的开关在它运行后生效"
	hold_note_en="corvelle is not running: the hold's switch takes effect once it runs"
}

# reason_words: choose_source's finding in words, from what it set:
# finding, and the figures raw, line, gauge, name (the gauge's own file),
# real (real_capacity's percent) and real_line (real_capacity's line); then
# percent_finding, what real_capacity holds where capacity_raw is not followed.
reason_words() {
	local names="$name${real:+; real_capacity $real %}" names_zh="$name${real:+，real_capacity $real %}" zh='' en=''
	case $finding in
	no_files) zh="本机没有 bms/capacity_raw 或 bms/real_capacity" en="neither bms/capacity_raw nor bms/real_capacity exists" ;;
	raw_error) zh="capacity_raw 读数为 $line，是错误码：电量计还没有读数" en="capacity_raw reads $line, an error code: the gauge has no reading yet" ;;
	raw_unread) zh="capacity_raw 读数为「?」：电量计还没有读数" en="capacity_raw reads \"?\": the gauge has no reading yet" ;;
	raw_not_number) zh="capacity_raw 读数为「$line」，不是整数" en="capacity_raw reads \"$line\", not a whole number" ;;
	gauge_unread) zh="电量计自己的电量 $name 读数为「$line」，无法核对 capacity_raw" en="the gauge's own level, $name, reads \"$line\", so capacity_raw cannot be checked" ;;
	real_unread) zh="real_capacity 读数为「$real_line」，还无法用它核对 capacity_raw" en="real_capacity reads \"$real_line\", so capacity_raw cannot be checked against it yet" ;;
	hundredths) zh="capacity_raw 为 $raw，是电量计 $gauge %（$names_zh）的百分之一单位" en="capacity_raw $raw reads as hundredths of the gauge's $gauge % ($names)" ;;
	byte) zh="capacity_raw 为 $raw，是电量计 $gauge %（$names_zh）的 0–255 刻度" en="capacity_raw $raw reads as the 0–255 scale of a $gauge % gauge ($names)" ;;
	both) zh="电量计为 $gauge %（$names_zh），capacity_raw 为 $raw，此时还分不清百分之一单位与 0–255 刻度" en="at $gauge % ($names), capacity_raw $raw cannot tell hundredths from the 0–255 scale yet" ;;
	neither) zh="capacity_raw 为 $raw，既不是电量计 $gauge %（$names_zh）的百分之一单位，也不是 0–255 刻度" en="capacity_raw $raw reads neither as hundredths nor as the 0–255 scale of a $gauge % gauge ($names)" ;;
	esac
	case $percent_finding in
	none) zh="$zh，且本机没有 real_capacity" en="$en, and this phone has no real_capacity" ;;
	not_percent)
		zh="${zh:+$zh，且}real_capacity 读数为「$real_line」，还不是 0 到 100 的整数"
		en="${en:+$en, and }real_capacity reads \"$real_line\", not a whole percent yet"
		;;
	alone) zh=${zh:-本机只有 real_capacity（整数百分比）} en=${en:-this phone has real_capacity alone (whole percent)} ;;
	esac
	reason_zh=$zh reason_en=$en
}

# choice_words ZH EN: why corvelle follows its file, as service.sh found it
# when it started: by the figures of that moment, not of now.
choice_words() {
	choice_zh="启动时，$1" choice_en="At start, $2"
}

# state_words: how corvelle stands, in one sentence, from read_report's
# state, pid, since, source, exit_status, why_zh and why_en.
state_words() {
	local file="${source##*/}"
	case $state in
	running)
		state_zh="corvelle 运行中：PID $pid${since:+，自 $since 起}${file:+，跟随 $file}"
		state_en="corvelle is running: pid $pid${since:+, since $since}${file:+, on $file}"
		;;
	stopped)
		state_zh="corvelle 已停止：$why_zh" state_en="corvelle has stopped: $why_en"
		case $exit_status in
		'' | "?" | -) ;;
		*) state_zh="$state_zh（退出状态 $exit_status）" state_en="$state_en (exit status $exit_status)" ;;
		esac
		;;
	waiting)
		state_zh="corvelle 等待中：$why_zh；每分钟重新检查"
		state_en="corvelle is waiting: $why_en; it checks again every minute"
		;;
	*)
		state_zh="corvelle 未启动：$why_zh" state_en="corvelle has not started: $why_en"
		;;
	esac
}

# not_this_boot_words other_boot|wait_ended: why corvelle does not run,
# from a state that no longer holds: of an earlier boot, or a wait for the
# figures that ended with the module's scripts.
not_this_boot_words() {
	case $1 in
	other_boot)
		not_this_boot_zh="模块这次开机没有运行（是否在 root 管理器中停用了？）"
		not_this_boot_en="the module did not run this boot (is it disabled in the root manager?)"
		;;
	*)
		not_this_boot_zh="等待电量计读数的脚本被结束了，不会再检查；重启手机会重新开始"
		not_this_boot_en="the wait for the figures was ended with the module's scripts and looks no more; rebooting starts it again"
		;;
	esac
}

# installed_words: the module is installed, and has not run yet.
installed_words() {
	installed_zh="模块已安装，下次开机时启动" installed_en="the module is installed and starts at the next boot"
}

# list_words STATE: the module list's short state, from read_state's st_
# values (STATE is st_state, or installed): no figures but the level after
# a stop, for the report gives them.
list_words() {
	case $1 in
	running) list_zh="运行中，跟随 ${st_source##*/}" list_en="running on ${st_source##*/}" ;;
	stopped)
		if [ -n "$st_copy" ]; then
			list_zh="运行中：一个手动启动的 corvelle" list_en="running: a copy of corvelle started by hand"
			return 0
		fi
		exit_words "$st_exit_status"
		level_words "$st_level_after" "$st_level_shown"
		list_zh="已停止${st_when:+（${st_when%:*}）}：$why_zh。$level_zh" list_en="stopped${st_when:+ ${st_when%:*}}: $why_en. $level_en"
		;;
	waiting)
		case $st_found in
		no_capacity* | no_files*) list_zh="等待中：电池驱动的文件还没有出现，每分钟重新检查" list_en="waiting: the battery driver's files are not there yet; checking again every minute" ;;
		*) list_zh="等待中：电量计的读数还不足以判断跟随哪个文件，每分钟重新检查" list_en="waiting: the gauge's figures cannot tell yet which file to follow; checking again every minute" ;;
		esac
		;;
	not_started) list_zh="未启动：$st_why_zh" list_en="not started: $st_why_en" ;;
	installed) installed_words && list_zh=$installed_zh list_en=$installed_en ;;
	*) list_zh='' list_en='' ;;
	esac
}

# The module list's note while the hold is off, after the state.
CORVELLE_HOLD_OFF="【满电保持已关闭 / full-charge hold off】"

# real_words FILE LINE PERCENT: the real level that FILE (a name under
# power_supply, "?" for none) reads as LINE ("?" unread), PERCENT as
# people read it, or "?" where its scale is not confirmed; with read_report's
# state, for a LINE that is no reading.
real_words() {
	if [ "$1" = "?" ]; then
		real_zh="实际电量：本机没有 bms/capacity_raw 或 bms/real_capacity"
		real_en="Real level: neither bms/capacity_raw nor bms/real_capacity exists"
	elif [ "$2" = "?" ]; then
		real_zh="实际电量：读不到 $1" real_en="Real level: $1 cannot be read"
	elif ! size_of "$2" >/dev/null || [ "${2#-}" != "$2" ]; then
		# An error code, or no figure. A running corvelle shows the
		# gauge's own level meanwhile, where the phone has it.
		real_zh="实际电量：电池驱动此刻没有读数（$1 读数为「$2」）"
		real_en="Real level: the battery driver gives no reading right now ($1 reads \"$2\")"
		if [ "$state" = running ] && [ -e "$CORVELLE_GAUGE" ]; then
			real_zh="$real_zh，显示的是电量计自己的电量" real_en="$real_en: showing its own level"
		fi
	elif [ "$3" = "?" ]; then
		real_zh="实际电量：$1 读数为 $2，不能确定是百分之几"
		real_en="Real level: $1 reads $2, on a scale not confirmed, so no percentage"
	else
		real_zh="实际电量：$3（$1：$2）" real_en="Real level: $3 ($1: $2)"
	fi
}

# capacity_words missing|read_only: why corvelle cannot start with this
# battery/capacity: in reason_zh/en, as choose_source's reasons are.
capacity_words() {
	case $1 in
	missing) reason_zh="本机没有 battery/capacity" reason_en="this phone has no battery/capacity" ;;
	*) reason_zh="本机的 battery/capacity 无法写入" reason_en="battery/capacity cannot be written on this phone" ;;
	esac
}

# not_yet_words FOUND: a file missing (FOUND no_capacity, or no_files for
# both real-capacity files) while it may be only a driver not up yet.
not_yet_words() {
	case $1 in
	no_capacity) reason_zh="还没有 battery/capacity" reason_en="there is no battery/capacity yet" ;;
	*) reason_zh="还没有 bms/capacity_raw 或 bms/real_capacity" reason_en="neither bms/capacity_raw nor bms/real_capacity exists yet" ;;
	esac
	reason_zh="$reason_zh：电池驱动可能还没有就绪" reason_en="$reason_en: the battery driver may not be up"
}

# first_reading_words waiting|given_up: the reason just worded (capacity_raw
# has no reading yet, beside real_capacity) while service.sh waits a few
# minutes for its first reading, or once it has given up and follows
# real_capacity.
first_reading_words() {
	case $1 in
	waiting)
		reason_zh="$reason_zh；先等它的第一个读数（精确到 0.01%），几分钟后才改用 real_capacity（只有整数百分比）"
		reason_en="$reason_en; waiting a few minutes for its first reading (precise to 0.01 %) before real_capacity (whole percent only)"
		;;
	*)
		reason_zh="$reason_zh；等了 $CORVELLE_FIRST_READING_LOOKS 分钟仍没有读数，改用 real_capacity（只有整数百分比）"
		reason_en="$reason_en; no reading after $CORVELLE_FIRST_READING_LOOKS minutes, so real_capacity (whole percent only)"
		;;
	esac
}

# log_words: where the log is.
log_words() {
	log_zh="日志：$CORVELLE_LOG" log_en="Log: $CORVELLE_LOG"
}

# shown_words SHOWN: the level the system shows, battery/capacity's SHOWN.
shown_words() {
	local shown
	shown=$(as_percent "$CORVELLE_CAPACITY" "$1")
	shown=${shown:-${1:-?}}
	shown_zh="显示电量：$shown（battery/capacity）" shown_en="Level shown: $shown (battery/capacity)"
}

# event_words EVENT ARG...: a line of the log, which the page shows too.
event_words() {
	case $1 in
	started) event_zh="已启动，跟随 $2：$3" event_en="started on $2: $4" ;;
	waiting) event_zh="等待中：$2；每 $CORVELLE_RETRY 秒重新检查" event_en="waiting: $3; looking again every $CORVELLE_RETRY s" ;;
	still_waiting) event_zh="仍在等待：$2" event_en="still waiting: $3" ;;
	not_started) event_zh="未启动：$2" event_en="not started: $3" ;;
	stopped) event_zh="corvelle 已停止，退出状态 $2；battery/capacity：$3，$4${5:+（$5）}" event_en="corvelle stopped with exit status $2; battery/capacity: $3, $4${5:+ ($5)}" ;;
	already_running) event_zh="corvelle 已在运行（PID $2），不再启动" event_en="corvelle is already running (pid $2); not started again" ;;
	already_waiting) event_zh="已在等待电量计的读数（PID $2），不再启动" event_en="already waiting for the figures (pid $2); not started again" ;;
	not_kept) event_zh="不再保持电量：corvelle 的状态又是 $2" event_en="the level is no longer kept: corvelle's state is $2 again" ;;
	copy_runs) event_zh="手动启动的 corvelle（PID $2）在运行：模块不再写入电量，由它写入" event_en="a copy of corvelle started by hand runs (pid $2): the module writes the level no more while it does" ;;
	copy_ended) event_zh="手动启动的 corvelle（PID $2）已结束：模块重新保持电量计自己的电量" event_en="the copy of corvelle started by hand (pid $2) has ended: the module keeps the gauge's own level again" ;;
	posted) event_zh="通知已发出" event_en="notification posted" ;;
	posted_as_root) event_zh="通知已以 root 发出" event_en="notification posted as root" ;;
	no_su) event_zh="通知：没有 $2，改以 root 发出" event_en="notification: $2 is missing; posting as root" ;;
	su_failed) event_zh="通知：$2 失败（状态 $3），改以 root 发出" event_en="notification: $2 failed (status $3); posting as root" ;;
	no_cmd) event_zh="通知未发出：没有 $2" event_en="notification not posted: $2 is missing" ;;
	cmd_failed) event_zh="通知未发出：以 root 运行 $2 也失败（状态 $3）" event_en="notification not posted: $2 failed as root too (status $3)" ;;
	esac
}

# said_words SAID WHY_EN: the daemon's own last line, which is Chinese,
# with the English of what it means beside it.
said_words() {
	said_zh="corvelle 的原话：$1" said_en="corvelle said, in Chinese: $1 ($2)"
}
