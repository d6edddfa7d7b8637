# shellcheck shell=sh
# Every sentence the phone shows of corvelle, in Chinese and English side
# by side: one function a fact, each setting FACT_zh and FACT_en from the
# figures it is given. lib.sh sources this file; the scripts and the
# report (and through it the WebUI page) lay these sentences out and word
# nothing of their own. To change what the phone says, change it here.
#
# Its sections, in this order, and their functions:
#   The report's sentences
#     CORVELLE_SENTENCES           their names, in the one order every surface keeps
#   Figures as a sentence holds them
#     zh_percent PERCENT           a percentage as Chinese writes it, on the output
#     current_figures MA UA        current_milliamps, current_microamps: the current's figures
#     duration_words SECONDS       duration_zh/en: a time as a sentence holds it
#   How corvelle stands
#     state_words                  state_zh/en: how corvelle stands, one sentence
#     waiting_words                waiting_zh/en: how a wait goes on
#     not_this_boot_words WHICH    not_this_boot_zh/en: a state that no longer holds
#     copy_instead_words           copy_zh/en: a wait that gave way to a copy started by hand
#     installed_words              installed_zh/en: installed, not run yet
#   Which file it follows, and why
#     reason_words FINDING...      reason_zh/en, figures_zh/en: why that file is followed, or none
#     choice_words ZH EN           choice_zh/en: why that file, by the figures at start
#     capacity_words WHAT          reason_ and figures_zh/en: battery/capacity missing or read-only
#     not_yet_words                reason_zh/en: a file missing early in a boot, maybe not up yet
#     first_reading_words WHICH    reason_zh/en: capacity_raw waited for, or given up on
#     cannot_serve_words           advice_zh/en: no file of this phone's can serve
#   Why it stopped, and the level after
#     exit_words STATUS            why_zh/en, advice_zh/en: why it stopped, what to do
#     level_words AFTER SHOWN      level_zh/en: the level shown once it stopped, or never written
#     said_words SAID WHY_EN       said_zh/en: the daemon's own last line
#   The levels and the battery
#     real_words FILE LINE PERCENT [MEANWHILE]
#                                  real_zh/en: the real level and where it comes from
#     shown_words SHOWN            shown_zh/en: the level the system shows
#     status_words STATUS          status_zh: the battery's status word
#     flow_words FLOW              flow_zh/en: which way the current flows
#     battery_words                battery_zh/en, current_zh/en: the battery's status and current
#   The full-charge hold
#     hold_words HOLD [positive]   hold_zh/en: what the full-charge hold does
#     hold_note_words              hold_note_zh/en: a switch while corvelle does not run
#     hold_failed_words            hold_zh/en: a switch that could not be made
#   The module list and the notification
#     about_words                  about_zh/en: the module list's fixed text
#     list_words STATE...          list_zh/en: the state, short, for the module list
#     list_note_words NOTE         list_note_zh/en: the hold's note in the module list
#     headline_words STATE         headline_zh/en: a notification's title
#   The log and the installer
#     log_words                    log_zh/en: where the log is
#     event_words EVENT ARG...     event_zh/en: a line of the log
#     install_words EVENT ARG...   install_zh/en: a line of the installer
#     usage_words SCRIPT USAGE     usage_zh/en: how a script is run
#     overdue_words SECONDS [switch]
#                                  overdue_zh/en: a report, or hold.sh, ended at its deadline
#
# English words that begin a sentence are written with their capital: the
# phone's shells may have no tr. Fragments (why, the reasons) are lower
# case, for the sentences they go into. A percentage is "73 %" in English
# and "73%" in Chinese (zh_percent). Two names hold everywhere: the real
# level (实际电量), what corvelle shows, and the phone's own level (手机自己的
# 电量), what the phone shows without it. Each line a surface shows holds
# one language and at most about 100 columns; figures and file names go
# to the figures_ sentences, on a line of their own.
#
# The functions here call nothing of lib.sh's: each is given its figures,
# as arguments or as read_report's values, already read and measured.
# shellcheck disable=SC2034 # the names are for the scripts that source this
# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# shellcheck disable=SC2154 # the figures are read_report's, read_state's st_ values among them

# ------------------------------------------------------------------------
# The report's sentences

# The name of each sentence that read_report sets (NAME_zh, NAME_en), in the
# one order every surface lays them out: the report's keys (and through
# them the page), the action button and the notification, each leaving out
# what it shows otherwise or not at all. The title of a notification, how
# corvelle stands, why it follows its file, how a wait goes on, the figures
# behind them, what to do, what became of the level shown, the daemon's own
# last line, the levels and the battery, the full-charge hold, the log.
CORVELLE_SENTENCES='headline state choice waiting figures advice level said real shown battery current hold hold_note log'

# ------------------------------------------------------------------------
# Figures as a sentence holds them

# zh_percent PERCENT: as_percent's "73.13 %" as Chinese writes it, "73.13%".
zh_percent() {
	printf '%s%%\n' "${1% %}"
}

# current_figures MA UA: the current as the page's card shows it, from
# as_current's MA (empty where it has none) and current_now's UA:
# current_milliamps ("250 mA", empty without MA) and current_microamps
# ("-250000 µA", empty without UA).
current_figures() {
	current_milliamps=${1:+$1 mA} current_microamps=${2:+$2 µA}
}

# duration_words SECONDS: a time in duration_zh/en, in minutes where it
# is whole minutes ("3 分钟", "3 minutes"), else in seconds ("90 秒", "90 s").
duration_words() {
	if [ "$1" -ge 60 ] && [ $(($1 % 60)) = 0 ]; then
		duration_zh="$(($1 / 60)) 分钟" duration_en="$(($1 / 60)) minutes"
		[ "$1" != 60 ] || duration_en="1 minute"
	else
		duration_zh="$1 秒" duration_en="$1 s"
	fi
}

# ------------------------------------------------------------------------
# How corvelle stands

# state_words: how corvelle stands, in one sentence, from read_report's
# state, pid, since, by_hand, exit_status, why_zh and why_en.
state_words() {
	case $state in
	running)
		if [ -n "$by_hand" ]; then
			state_zh="手动启动的 corvelle 正在运行（PID $pid）" state_en="A copy of corvelle started by hand is running (pid $pid)"
		else
			state_zh="corvelle 运行中${pid:+（PID $pid${since:+，自 $since 起}）}"
			state_en="corvelle is running${pid:+ (pid $pid${since:+, since $since})}"
		fi
		;;
	stopped)
		state_zh="corvelle 已停止：$why_zh" state_en="corvelle has stopped: $why_en"
		case $exit_status in
		'' | "?" | -) ;;
		*) state_zh="$state_zh（退出状态 $exit_status）" state_en="$state_en (exit status $exit_status)" ;;
		esac
		;;
	waiting)
		state_zh="corvelle 等待中：$why_zh" state_en="corvelle is waiting: $why_en"
		;;
	*)
		state_zh="corvelle 未启动：$why_zh" state_en="corvelle has not started: $why_en"
		;;
	esac
}

# waiting_words: how often a wait looks again.
waiting_words() {
	waiting_zh="每 $CORVELLE_RETRY 秒重新检查，一旦可以就启动" waiting_en="It looks again every $CORVELLE_RETRY s and starts as soon as it can"
}

# not_this_boot_words other_boot|wait_ended: why corvelle does not run,
# from a state that no longer holds: of an earlier boot, or a wait for the
# figures that ended with the module's scripts.
not_this_boot_words() {
	case $1 in
	other_boot)
		not_this_boot_zh="模块这次开机没有运行，可能在 root 管理器中被停用了"
		not_this_boot_en="the module did not run this boot; it may be disabled in the root manager"
		;;
	*)
		not_this_boot_zh="等待读数的脚本已被终止，重启手机后会重新等待"
		not_this_boot_en="the wait for a reading was ended; rebooting starts it again"
		;;
	esac
}

# copy_instead_words: the wait for the figures ended, for a copy started by
# hand runs, in copy_zh/en.
copy_instead_words() {
	copy_zh="手动启动的 corvelle 正在运行，模块没有再启动它" copy_en="a copy started by hand was running, so the module did not start its own"
}

# installed_words: the module is installed, and has not run yet.
installed_words() {
	installed_zh="模块已安装，下次开机时启动" installed_en="the module is installed and starts at the next boot"
}

# ------------------------------------------------------------------------
# Which file it follows, and why

# reason_words FINDING PERCENT_FINDING RAW LINE GAUGE NAME REAL REAL_LINE:
# choose_source's finding in words: FINDING, on capacity_raw, and
# PERCENT_FINDING, what real_capacity holds where capacity_raw is not
# followed; with the figures it read: capacity_raw's RAW, the LINE it
# found wrong, the gauge's own GAUGE percent from NAME (its file), REAL
# (real_capacity's percent) and REAL_LINE (real_capacity's line, "?"
# unread). reason_zh/en says it plainly; figures_zh/en gives the figures.
reason_words() {
	local finding="$1" percent_finding="$2" raw="$3" line="$4" gauge="$5" name="$6" real="$7" real_line="$8"
	local zh='' en='' fzh='' fen='' rzh="real_capacity 读数为「$real_line」" ren="real_capacity reads \"$real_line\""
	[ "$real_line" != "?" ] || rzh="读不到 real_capacity" ren="real_capacity cannot be read"
	case $finding in
	no_files)
		zh="本机没有实际电量的文件" en="this phone has no real-level file"
		fzh="没有 bms/capacity_raw 和 bms/real_capacity" fen="neither bms/capacity_raw nor bms/real_capacity exists"
		;;
	raw_error)
		zh="电池驱动还没有读数" en="the battery driver has no reading yet"
		fzh="capacity_raw 读数为 $line（错误码）" fen="capacity_raw reads $line, an error code"
		;;
	raw_unread) zh="电池驱动还没有读数" en="the battery driver has no reading yet" fzh="读不到 capacity_raw" fen="capacity_raw cannot be read" ;;
	raw_not_number)
		zh="电池驱动的读数不是数字" en="the battery driver's reading is not a number"
		fzh="capacity_raw 读数为「$line」" fen="capacity_raw reads \"$line\""
		;;
	gauge_unread)
		zh="读不到手机自己的电量，无法核对精确读数" en="the precise reading cannot be checked"
		fzh="$name 读数为「$line」" fen="$name reads \"$line\""
		[ "$line" != "?" ] || fzh="读不到 $name" fen="$name cannot be read"
		;;
	real_unread)
		zh="还无法核对精确读数" en="the precise reading cannot be checked yet"
		fzh=$rzh fen=$ren
		;;
	hundredths) zh="精确到 0.01%" en="precise to 0.01 %" ;;
	byte) zh="电池驱动只给出粗略的读数" en="your battery driver gives only a coarse reading" ;;
	both) zh="电量太低，还分不清读数的刻度" en="the level is too low to tell the reading's scale yet" ;;
	neither) zh="读数与手机自己的电量对不上" en="the reading does not match the phone's own level" ;;
	esac
	case $finding in
	hundredths | byte | both | neither)
		fzh="capacity_raw $raw；$name $gauge%${real:+；real_capacity $real%}"
		fen="capacity_raw $raw; $name $gauge %${real:+; real_capacity $real %}"
		;;
	esac
	case $percent_finding in
	none) fzh="$fzh；没有 real_capacity" fen="$fen; no real_capacity" ;;
	not_percent)
		fzh="${fzh:+$fzh；}$rzh" fen="${fen:+$fen; }$ren"
		[ -n "$zh" ] || zh="电池驱动还没有读数" en="the battery driver has no reading yet"
		;;
	alone)
		if [ -z "$zh" ]; then
			zh="只有整数百分比" en="whole percent only" fzh="本机只有 real_capacity" fen="this phone has real_capacity alone"
		else
			zh="只有整数百分比：$zh" en="whole percent only: $en"
		fi
		;;
	esac
	reason_zh=$zh reason_en=$en figures_zh=$fzh figures_en=$fen
}

# choice_words ZH EN: why corvelle follows its file, as service.sh found it
# when it started (with source, its path).
choice_words() {
	choice_zh="跟随 ${source##*/}：$1" choice_en="Following ${source##*/}: $2"
}

# capacity_words missing|read_only: why corvelle cannot start with this
# battery/capacity: in reason_ and figures_, as choose_source's reasons are.
capacity_words() {
	case $1 in
	missing)
		reason_zh="本机没有显示电量的文件" reason_en="this phone has no file for the level shown"
		figures_zh="没有 battery/capacity" figures_en="there is no battery/capacity"
		;;
	*)
		reason_zh="本机不允许写入显示的电量" reason_en="this phone does not let the level shown be written"
		figures_zh="battery/capacity 无法写入" figures_en="battery/capacity cannot be written"
		;;
	esac
}

# not_yet_words: a file missing (battery/capacity, or both real-capacity
# files) while it may be only a driver not up yet; the figures stay.
not_yet_words() {
	reason_zh="电池驱动可能还没有就绪" reason_en="the battery driver may not be up yet"
}

# first_reading_words waiting|given_up: capacity_raw has no reading yet,
# beside real_capacity: service.sh waits CORVELLE_FIRST_READING_LOOKS
# looks, CORVELLE_RETRY seconds apart, for its first reading, or has given
# up and follows real_capacity.
first_reading_words() {
	local duration_zh duration_en
	duration_words $((CORVELLE_FIRST_READING_LOOKS * CORVELLE_RETRY))
	case $1 in
	waiting)
		reason_zh="电池驱动的精确读数最多可能要等 $duration_zh"
		reason_en="the driver's precise reading may take up to $duration_en"
		;;
	*)
		reason_zh="只有整数百分比：等了 $duration_zh仍没有精确读数"
		reason_en="whole percent only: no precise reading after $duration_en"
		;;
	esac
}

# cannot_serve_words: what to do where corvelle does not start, for no file
# here can serve.
cannot_serve_words() {
	advice_zh="corvelle 无法用于本机，可以在 root 管理器中卸载它"
	advice_en="corvelle cannot serve this phone; you can uninstall it in the root manager"
}

# ------------------------------------------------------------------------
# Why it stopped, and the level after

# exit_words STATUS: why corvelle stopped with STATUS as a parent sees it
# (each status the daemon exits with, 999 seen as 231; the shell's 126 and
# 127; the signals; "?" while the status is on its way; "-" for none on
# record), and what to do.
exit_words() {
	local reboot_zh="重启手机会重新启动它；若再次发生，请附上日志报告" \
		reboot_en="Rebooting starts it again; if it happens again, please report it with the log" \
		reinstall_zh="请重新安装模块" reinstall_en="Reinstall the module"
	advice_zh=$reboot_zh advice_en=$reboot_en
	case $1 in
	7) why_zh="启动时没有收到要跟随的文件" why_en="it was started without the file to follow"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	20) why_zh="启动时收到多余的参数" why_en="it was started with too many arguments"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	6) why_zh="启动时收到它不支持的文件" why_en="it was started on a file it does not support"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	231) why_zh="启动时缺少电池文件" why_en="a battery file was missing when it started" ;;
	2) why_zh="读不到实际电量" why_en="the real level could not be read" ;;
	4) why_zh="系统不再允许写入显示的电量" why_en="the level shown could no longer be written" ;;
	3) why_zh="无法写入显示的电量" why_en="the level shown could not be written" ;;
	10) why_zh="读不到电池状态" why_en="the battery status could not be read" ;;
	1 | 30) why_zh="读不到电池电流" why_en="the battery current could not be read" ;;
	126) why_zh="corvelle 无法在本机运行" why_en="corvelle cannot run on this phone"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	127) why_zh="找不到 corvelle 程序" why_en="the corvelle program is missing"
		advice_zh=$reinstall_zh advice_en=$reinstall_en ;;
	"?") why_zh="刚刚停止，原因稍后记入日志" why_en="it stopped a moment ago, and the log will say why"
		advice_zh="稍后再看" advice_en="Look again in a moment" ;;
	-) why_zh="它和模块的脚本一起被结束，没有留下记录" why_en="it was ended together with the module's scripts, leaving no record"
		advice_zh="重启手机会重新启动它" advice_en="Rebooting starts it again" ;;
	143) why_zh="被其他应用或手动停止" why_en="it was stopped by another app or by hand"
		advice_zh="重启手机会重新启动它" advice_en="Rebooting starts it again" ;;
	137) why_zh="被其他应用或手动强行结束" why_en="it was killed by another app or by hand"
		advice_zh="重启手机会重新启动它" advice_en="Rebooting starts it again" ;;
	# SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV and SIGSYS: a fault.
	132 | 133 | 134 | 135 | 136 | 139 | 159) why_zh="它崩溃了" why_en="it crashed" ;;
	*)
		# A shell reports a process that a signal ended as 128 plus its
		# number, and Linux numbers its signals up to 64.
		if [ "$1" -gt 128 ] 2>/dev/null && [ "$1" -le 192 ]; then
			why_zh="被信号 $(($1 - 128)) 意外终止" why_en="signal $(($1 - 128)) ended it unexpectedly"
		else
			why_zh="原因不明" why_en="the reason is not known"
		fi
		;;
	esac
}

# level_words AFTER SHOWN: what became of the level shown once corvelle
# stopped, as give_back left it (AFTER; "own" is an older version's), or
# for one that did not start (not_written), with SHOWN, what
# battery/capacity read then as people read it ("50 %"; empty unread).
level_words() {
	local shown="$2" zh
	[ -z "$shown" ] || zh=$(zh_percent "$shown")
	case $1:${shown:+yes} in
	kept:yes) level_zh="手机显示自己的电量（停止时为 $zh），直到下次开机都由模块保持同步" level_en="The phone shows its own level ($shown at the stop), kept in step till next boot" ;;
	kept:) level_zh="手机显示自己的电量，直到下次开机都由模块保持同步" level_en="The phone shows its own level, kept in step until the next boot" ;;
	own:yes) level_zh="手机重新显示自己的电量：$zh" level_en="The phone shows its own level again: $shown" ;;
	own:) level_zh="手机重新显示自己的电量" level_en="The phone shows its own level again" ;;
	frozen:yes) level_zh="显示的电量停在 $zh，直到下次开机" level_en="The level shown stays at $shown until the next boot" ;;
	unchanged:*) level_zh="无法恢复显示手机自己的电量：系统拒绝写入，模块会一直重试" level_en="Could not restore the phone's own level: the write is refused, and the module keeps trying" ;;
	not_written:yes) level_zh="corvelle 没有写入过电量：显示的 $zh 是手机自己的电量" level_en="corvelle wrote no level: the $shown shown is the phone's own level" ;;
	not_written:) level_zh="corvelle 没有写入过电量：显示的是手机自己的电量" level_en="corvelle wrote no level: the phone shows its own level" ;;
	*) level_zh="显示的电量直到下次开机都不再更新" level_en="The level shown no longer changes until the next boot" ;;
	esac
}

# said_words SAID WHY_EN: the daemon's own last line, which is Chinese,
# with the English of what it means on a line of its own.
said_words() {
	said_zh="corvelle 的原话：$1" said_en="corvelle's message (in Chinese, above) means: $2"
}

# ------------------------------------------------------------------------
# The levels and the battery

# real_words FILE LINE PERCENT [MEANWHILE]: the real level that FILE (a
# name under power_supply, "?" for none) reads as LINE ("?" unread),
# PERCENT as people read it, or "?" where its scale is not confirmed. A
# LINE that is no reading (an error code, no figure, more digits than a
# reading has) comes with MEANWHILE, what the level shown does meanwhile:
# gauge (a running corvelle shows the gauge's own), stays (it stays as it
# was) or stopped (corvelle does not run).
real_words() {
	if [ "$1" = "?" ]; then
		real_zh="实际电量：本机没有实际电量的文件" real_en="Real level: this phone has no real-level file"
	elif [ "$2" = "?" ]; then
		real_zh="实际电量：读不到 $1" real_en="Real level: $1 cannot be read"
	elif [ -n "${4:-}" ]; then
		case $4 in
		gauge)
			real_zh="实际电量：电池驱动此刻没有读数，暂时显示手机自己的电量"
			real_en="Real level: the battery driver gives no reading now; showing the phone's own level"
			;;
		stays)
			real_zh="实际电量：电池驱动此刻没有读数，显示的电量暂时不变"
			real_en="Real level: the battery driver gives no reading now; the level shown stays as it was"
			;;
		*)
			real_zh="实际电量：电池驱动此刻没有读数（$1：$2）"
			real_en="Real level: the battery driver gives no reading now ($1: $2)"
			;;
		esac
	elif [ "$3" = "?" ]; then
		real_zh="实际电量：$1 读数为 $2，刻度未经确认，无法换算为百分比"
		real_en="Real level: $1 reads $2; its scale is unconfirmed, so no percentage is shown"
	else
		real_zh="实际电量：$(zh_percent "$3")（$1：$2）" real_en="Real level: $3 ($1: $2)"
	fi
}

# shown_words SHOWN: the level the system shows, battery/capacity's as
# people read it ("50 %"; empty unread).
shown_words() {
	if [ -n "$1" ]; then
		shown_zh="显示电量：$(zh_percent "$1")（battery/capacity）" shown_en="Level shown: $1 (battery/capacity)"
	else
		shown_zh="显示电量：读不到 battery/capacity" shown_en="Level shown: battery/capacity cannot be read"
	fi
}

# status_words STATUS: the battery's status word in Chinese, empty for a
# word it does not know; the English is the kernel's own word.
status_words() {
	case $1 in
	Charging) status_zh=充电中 ;;
	Full) status_zh=已充满 ;;
	Discharging) status_zh=放电中 ;;
	"Not charging") status_zh=未充电 ;;
	Unknown) status_zh=未知 ;;
	*) status_zh='' ;;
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

# battery_words: the battery's status and current, from read_report's
# status, status_zh, current, current_milliamps and flow_zh/en.
battery_words() {
	local zh="${status_zh:-$status}"
	[ "$status" != "?" ] || zh="读不到"
	battery_zh="电池状态：$zh" battery_en="Battery status: $status"
	[ "$status" != "?" ] || battery_en="Battery status: cannot be read"
	if [ -n "$current_milliamps" ]; then
		current_zh="电流：$current_milliamps${flow_zh:+，$flow_zh}（current_now：$current）"
		current_en="Current: $current_milliamps${flow_en:+, $flow_en} (current_now: $current)"
	elif [ "$current" = "?" ]; then
		current_zh="电流：读不到 current_now" current_en="Current: current_now cannot be read"
	else
		current_zh="电流：current_now 读数为「$current」" current_en="Current: current_now reads \"$current\""
	fi
}

# ------------------------------------------------------------------------
# The full-charge hold

# hold_words on|off [positive]: what the full-charge hold does; on a phone
# whose charging current reads positive (positive), it cannot hold 99.
hold_words() {
	case $1:${2:-} in
	on:positive)
		hold_zh="满电保持已开启，但对本机无效：充电电流读数为正，一充满就显示 100"
		hold_en="Full-charge hold on, but it cannot work here: the charging current reads positive, so full shows 100"
		;;
	on:*) hold_zh="满电保持已开启：充满后先显示 99，充电结束后再显示 100" hold_en="Full-charge hold on: 99 at full until charging has finished, then 100" ;;
	off:*) hold_zh="满电保持已关闭：电池一充满就显示 100" hold_en="Full-charge hold off: 100 as soon as the battery is full" ;;
	esac
}

# hold_note_words: what a switch of the hold does while corvelle does not run.
hold_note_words() {
	hold_note_zh="corvelle 没有运行：开关在它运行后生效"
	hold_note_en="corvelle is not running: the switch takes effect once it runs"
}

# hold_failed_words: a switch of the hold that could not be made.
hold_failed_words() {
	hold_zh="满电保持未能切换：无法写入 $CORVELLE_MARKER"
	hold_en="The full-charge hold could not be switched: $CORVELLE_MARKER cannot be written"
}

# ------------------------------------------------------------------------
# The module list and the notification

# about_words: the module list's fixed text, after the state.
about_words() {
	about_zh="操作按钮：开关满电保持。"
	about_en="Action button: hold on or off."
}

# list_words STATE [SOURCE LEVEL_AFTER EXIT_STATUS FOUND [BY_HAND]]: the
# module list's short state (STATE one of read_report's, or installed, as
# the installer leaves it), by the file followed, what became of the level,
# the exit status, the finding on record and whether the corvelle that runs
# is a copy started by hand: what happens and what the phone shows, with
# no file, figure or status, for the action button gives them.
list_words() {
	case $1 in
	running)
		case ${6:-}:${2:-} in
		?*:*) list_zh="手动启动的 corvelle 正在运行" list_en="A copy started by hand is running" ;;
		*/capacity_raw) list_zh="运行中，精确到 0.01%" list_en="Running, precise to 0.01 %" ;;
		*) list_zh="运行中，只有整数百分比" list_en="Running, whole percent only" ;;
		esac
		;;
	stopped)
		case ${3:-} in
		kept | own | not_written) list_zh="已停止，显示手机自己的电量" list_en="Stopped; showing the phone's own level" ;;
		'')
			# Ended with its scripts, nothing keeps the level: it is stuck.
			list_zh="已停止" list_en="Stopped"
			[ "${4:-}" != - ] || list_zh="已停止，电量停住直到重启" list_en="Stopped; the level is stuck till reboot"
			;;
		*) list_zh="已停止，电量停住直到重启" list_en="Stopped; the level is stuck till reboot" ;;
		esac
		;;
	waiting)
		case ${5:-} in
		no_capacity* | no_files*) list_zh="等待驱动，显示手机自己的电量" list_en="Waiting for the driver; showing the phone's own level" ;;
		*) list_zh="等待读数，显示手机自己的电量" list_en="Waiting for a reading; showing the phone's own level" ;;
		esac
		;;
	not_started) list_zh="未启动，显示手机自己的电量" list_en="Not started; showing the phone's own level" ;;
	installed) list_zh="已安装，重启后启动" list_en="Installed; starts after a reboot" ;;
	*) list_zh='' list_en='' ;;
	esac
}

# list_note_words off|positive: the module list's note on the hold, after
# the state: switched off, or unable to work on this phone.
list_note_words() {
	case $1 in
	off) list_note_zh="满电保持已关闭" list_note_en="hold off" ;;
	*) list_note_zh="满电保持无效" list_note_en="hold cannot work" ;;
	esac
}

# headline_words stopped|not_started: a notification's title; none for
# another state.
headline_words() {
	case $1 in
	stopped) headline_zh="corvelle 已停止" headline_en="corvelle stopped" ;;
	not_started) headline_zh="corvelle 未启动" headline_en="corvelle did not start" ;;
	*) headline_zh='' headline_en='' ;;
	esac
}

# ------------------------------------------------------------------------
# The log and the installer

# log_words: where the log is.
log_words() {
	log_zh="日志：$CORVELLE_LOG" log_en="Log: $CORVELLE_LOG"
}

# event_words EVENT ARG...: a line of the log, which the page shows too.
event_words() {
	case $1 in
	started) event_zh="已启动，跟随 ${2##*/}" event_en="started on ${2##*/}" ;;
	why) event_zh="原因：$2" event_en="why: $3" ;;
	waiting) event_zh="等待中：$2" event_en="waiting: $3" ;;
	looks_again) waiting_words && event_zh=$waiting_zh event_en=$waiting_en ;;
	still_waiting) event_zh="仍在等待：$2" event_en="still waiting: $3" ;;
	not_started) event_zh="未启动：$2" event_en="not started: $3" ;;
	figures) event_zh="读数：$2" event_en="figures: $3" ;;
	stopped) exit_words "$2" && event_zh="corvelle 已停止：$why_zh（退出状态 $2）" event_en="corvelle stopped: $why_en (exit status $2)" ;;
	level) level_words "$2" "$3" && event_zh=$level_zh event_en=$level_en ;;
	already_running) event_zh="corvelle 已在运行（PID $2），不再启动" event_en="corvelle is already running (pid $2); not started again" ;;
	already_waiting) event_zh="已在等待读数（PID $2），不再启动" event_en="already waiting for a reading (pid $2); not started again" ;;
	already_started) event_zh="模块的另一次启动正在进行，不再启动" event_en="another start of the module is under way; not started again" ;;
	manager)
		case $2 in
		disable) event_zh="模块已在 root 管理器中停用：本次开机照常运行到重启" event_en="the module was disabled in the root manager: it goes on until the reboot" ;;
		remove) event_zh="模块将在重启时卸载：本次开机照常运行到重启" event_en="the module is to be removed at the reboot: it goes on until then" ;;
		*) event_zh="root 管理器中的停用或卸载已撤销" event_en="the disabling or removal in the root manager was taken back" ;;
		esac
		;;
	not_kept) event_zh="不再跟随手机自己的电量：corvelle 又启动了" event_en="no longer keeping the phone's own level: corvelle started again" ;;
	state_gone) event_zh="状态文件不见了：已重新写入，模块继续跟随手机自己的电量" event_en="the state file was gone: written again, and the module keeps the level" ;;
	copy_runs) event_zh="手动启动的 corvelle（PID $2）正在运行，模块不再写入电量" event_en="a copy started by hand is running (pid $2): the module stops writing" ;;
	copy_instead) event_zh="手动启动的 corvelle（PID $2）正在运行，模块不再等待" event_en="a copy started by hand is running (pid $2): the module waits no more" ;;
	said) said_words "$2" "$3" && event_zh=$said_zh event_en=$said_en ;;
	copy_ended) event_zh="手动启动的 corvelle（PID $2）已结束，模块重新跟随手机自己的电量" event_en="the copy started by hand (pid $2) has ended: the module keeps the level again" ;;
	posted) event_zh="通知已发出" event_en="notification posted" ;;
	posted_as_root) event_zh="已以 root 身份发出通知" event_en="notification posted as root" ;;
	no_su) event_zh="通知：没有 $2，改以 root 发出" event_en="notification: $2 is missing; posting as root" ;;
	su_failed) event_zh="通知：$2 失败（状态 $3），改以 root 发出" event_en="notification: $2 failed (status $3); posting as root" ;;
	no_cmd) event_zh="通知未发出：没有 $2" event_en="notification not posted: $2 is missing" ;;
	cmd_failed) event_zh="通知未发出：以 root 运行 $2 也失败（状态 $3）" event_en="notification not posted: $2 failed as root too (status $3)" ;;
	esac
}

# install_words EVENT ARG...: a line of the installer, in install_zh/en.
install_words() {
	case $1 in
	not_arm64) install_zh="corvelle 只能安装在 64 位 ARM 手机上（本机：$2）" install_en="corvelle installs only on 64-bit ARM phones (this one: $2)" ;;
	refused) install_zh="corvelle 无法用于本机" install_en="corvelle cannot serve this phone" ;;
	lacks) install_zh="缺少电池文件（$2）" install_en="battery files missing ($3)" ;;
	no_guard) install_zh="本机无法运行模块的 guard 程序，它在 corvelle 停止后保持电量同步" install_en="this phone cannot run the module's guard, which keeps the level once corvelle stops" ;;
	why) install_zh="原因：$2" install_en="Why: $3" ;;
	figures) install_zh="读数：$2" install_en="Figures: $3" ;;
	files_present) install_zh="电池文件齐全" install_en="The battery files are present" ;;
	follows) install_zh="corvelle 将跟随 ${2##*/}" install_en="corvelle will follow ${2##*/}" ;;
	would_wait) install_zh="按此刻的读数，corvelle 会先等待" install_en="Going by the current readings, corvelle will wait first" ;;
	looks_again) waiting_words && install_zh="开机后$waiting_zh" install_en="After the boot, i${waiting_en#I}" ;;
	positive) install_zh="本机充电时电流读数为正（$2）：满电保持在本机无效" install_en="This phone's charging current reads positive ($2): the full-charge hold cannot work here" ;;
	positive_why) install_zh="满电保持要等电流不小于 0，本机一充满就显示 100" install_en="The hold waits for a current of zero or more, so here full shows 100 at once" ;;
	from_recovery) install_zh="从恢复模式安装：没有检查本机的电池文件" install_en="Installed from recovery: the phone's battery files were not checked" ;;
	list_says) install_zh="重启后，模块列表会显示它的状态" install_en="After the reboot, the module list shows how it stands" ;;
	starts) install_zh="corvelle 每次开机时启动" install_en="corvelle starts at every boot" ;;
	action) install_zh="操作按钮可开关满电保持" install_en="The action button switches the full-charge hold off and on" ;;
	esac
}

# usage_words SCRIPT USAGE: how SCRIPT is run, USAGE its arguments.
usage_words() {
	usage_zh="用法：$1 $2" usage_en="usage: $1 $2"
}

# overdue_words SECONDS [switch]: a report that was not read within
# SECONDS, or a switch's hold.sh that did not end within them, ended with
# everything it had started.
overdue_words() {
	if [ "${2:-}" = switch ]; then
		overdue_zh="开关没有在 $1 秒内完成，已结束" overdue_en="The switch did not end within $1 seconds and was ended"
	else
		overdue_zh="报告没有在 $1 秒内读完，已结束" overdue_en="The report was not read within $1 seconds and was ended"
	fi
}
