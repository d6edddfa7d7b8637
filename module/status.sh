# shellcheck shell=sh
# Sourced by the module's scripts. service.sh keeps how corvelle stands in
# one state file of key=value lines, replaced whole by a rename; the module
# list's description, the report, the action button and the notification are
# all built from it. The module list shows the state at the head of the
# description in module.prop as one or two 【…】 groups before the fixed
# description. MODDIR names the module's folder. The log is for people:
# nothing here reads its wording.
# shellcheck disable=SC2034 # the names are for the scripts that source this
# shellcheck disable=SC3043,SC3013 # local and test's -ef: busybox ash and mksh both have them

CORVELLE_DATA=/data/adb/corvelle
CORVELLE_LOG=$CORVELLE_DATA/corvelle.log
CORVELLE_STATE=$CORVELLE_DATA/state
# What the daemon printed in its last run: its one line, if it said anything.
CORVELLE_SAID=$CORVELLE_DATA/corvelle.out
CORVELLE_MARKER=$CORVELLE_DATA/no_trickle
CORVELLE_RAW=/sys/class/power_supply/bms/capacity_raw
CORVELLE_PERCENT=/sys/class/power_supply/bms/real_capacity
CORVELLE_HOLD_OFF="【满电保持已关闭 / full-charge hold off】"

now() {
	date '+%Y-%m-%d %H:%M:%S'
}

# first_line FILE: the file's first line, or "?" when it cannot be read.
first_line() {
	local line=
	[ -r "$1" ] && IFS= read -r line <"$1"
	printf '%s\n' "${line:-?}"
}

# size_of FIGURE: the size of FIGURE, a whole number with an optional minus,
# without its sign or leading zeros (the shell would read those as octal);
# fails for anything else.
size_of() {
	local size
	case $1 in
	'' | *[!0-9-]* | ?*-* | -) return 1 ;;
	esac
	size=${1#-}
	size=${size#"${size%%[!0]*}"}
	printf '%s\n' "${size:-0}"
}

# as_percent FILE FIGURE: the real-capacity FIGURE read from FILE as a
# person reads it, "73.13 %" from capacity_raw's 7313, "73 %" from
# real_capacity's 73; nothing for a figure that is not a whole number.
as_percent() {
	local figure sign='' whole hundredths
	figure=$(size_of "$2") || return 0
	case $2 in -*) sign=- ;; esac
	case $1 in
	*/capacity_raw)
		whole=$((figure / 100)) hundredths=$((figure % 100))
		[ "$hundredths" -ge 10 ] || hundredths=0$hundredths
		printf '%s%s.%s %%\n' "$sign" "$whole" "$hundredths"
		;;
	*) printf '%s%s %%\n' "$sign" "$figure" ;;
	esac
}

# as_current FIGURE: the current_now FIGURE (µA) as people read it: sets
# current_ma to its size in mA ("250" from -250000, with a tenth below
# 10 mA) and current_flow to charging (below 0: on these phones a negative
# current flows into the battery), discharging or none; both empty for a
# figure that is not a whole number.
as_current() {
	local size tenths
	current_ma='' current_flow=''
	size=$(size_of "$1") || return 0
	if [ "$size" -lt 9950 ]; then
		tenths=$(((size + 50) / 100))
		current_ma=$((tenths / 10)).$((tenths % 10))
	else
		current_ma=$(((size + 500) / 1000))
	fi
	case $size:$1 in
	0:*) current_ma=0 current_flow=none ;;
	*:-*) current_flow=charging ;;
	*) current_flow=discharging ;;
	esac
}

# explain_exit STATUS: sets why_zh and why_en to a few words on why corvelle
# stopped with STATUS, as a parent sees it: each status the daemon exits
# with (999 is seen as 231), the shell's own 126 and 127, and the signals.
explain_exit() {
	case $1 in
	7) why_zh="未传入电量文件路径" why_en="no real-capacity path given" ;;
	20) why_zh="参数过多" why_en="more than one argument" ;;
	231) why_zh="启动时缺少文件" why_en="a file was missing at start" ;;
	6) why_zh="不支持的电量文件路径" why_en="unsupported real-capacity path" ;;
	2) why_zh="无法读取实际电量文件" why_en="cannot read the real-capacity file" ;;
	4) why_zh="battery/capacity 不可写" why_en="battery/capacity not writable" ;;
	3) why_zh="无法打开 battery/capacity 写入" why_en="cannot open battery/capacity" ;;
	10) why_zh="无法读取 battery/status" why_en="cannot read battery/status" ;;
	1 | 30) why_zh="无法读取 battery/current_now" why_en="cannot read battery/current_now" ;;
	126) why_zh="corvelle 无法运行（不可执行，或不是本机的格式）" why_en="corvelle cannot be run (not executable, or not built for this phone)" ;;
	127) why_zh="找不到 corvelle 可执行文件" why_en="the corvelle executable is missing" ;;
	*)
		# A shell reports a process that a signal ended as 128 plus its
		# number, and Linux numbers its signals up to 64.
		if [ "$1" -gt 128 ] 2>/dev/null && [ "$1" -le 192 ]; then
			why_zh="被信号 $(($1 - 128)) 终止" why_en="ended by signal $(($1 - 128))"
		else
			why_zh="原因不明" why_en="unknown cause"
		fi
		;;
	esac
}

# write_state KEY=VALUE...: the state file becomes these lines, in one
# rename, so that a reader sees the old state or the new one whole.
write_state() {
	local tmp="$CORVELLE_STATE.new.$$"
	if printf '%s\n' "$@" >"$tmp" && mv -f "$tmp" "$CORVELLE_STATE"; then
		return 0
	fi
	rm -f "$tmp"
	return 1
}

# read_state: the state file's values, each in a variable of its own: state
# (running, stopped or not_started, empty with no file), pid, since and
# source while it runs; exit_status, when, source and said (the daemon's own
# line) once it stopped; when, why_zh and why_en when it was not started.
read_state() {
	local line
	state='' pid='' since='' source='' exit_status='' when='' said='' why_zh='' why_en=''
	[ -r "$CORVELLE_STATE" ] || return 0
	while IFS= read -r line || [ -n "$line" ]; do
		case $line in
		state=*) state=${line#*=} ;;
		pid=*) pid=${line#*=} ;;
		since=*) since=${line#*=} ;;
		source=*) source=${line#*=} ;;
		exit_status=*) exit_status=${line#*=} ;;
		when=*) when=${line#*=} ;;
		said=*) said=${line#*=} ;;
		why_zh=*) why_zh=${line#*=} ;;
		why_en=*) why_en=${line#*=} ;;
		esac
	done <"$CORVELLE_STATE"
}

# is_daemon PID: PID is alive and runs the module's own corvelle, whatever
# its process calls itself.
is_daemon() {
	case $1 in
	'' | *[!0-9]*) return 1 ;;
	esac
	[ "/proc/$1/exe" -ef "$MODDIR/corvelle" ]
}

# find_daemon [PID]: the pid of the module's corvelle, PID when it is that,
# else any process that runs the module's executable (a copy started by
# hand); nothing when none runs.
find_daemon() {
	local proc
	if is_daemon "$1"; then
		printf '%s\n' "$1"
		return 0
	fi
	for proc in /proc/[0-9]*; do
		if is_daemon "${proc#/proc/}"; then
			printf '%s\n' "${proc#/proc/}"
			return 0
		fi
	done
}

# state_text: the state the module list shows, from the state file.
state_text() {
	local state pid since source exit_status when said why_zh why_en
	read_state
	case $state in
	running)
		printf '%s\n' "运行中：跟随 ${source##*/}，自 ${since%:*} 起 / running on ${source##*/} since ${since%:*}"
		;;
	stopped)
		explain_exit "$exit_status"
		printf '%s\n' "已停止：${when%:*}，退出状态 $exit_status（$why_zh），显示的电量不再更新 / stopped ${when%:*}, exit status $exit_status ($why_en); the level shown is no longer updated"
		;;
	not_started)
		printf '%s\n' "未启动：本机没有 bms/capacity_raw 或 bms/real_capacity / not started: neither bms/capacity_raw nor bms/real_capacity exists"
		;;
	esac
}

# set_status [STATE]: puts STATE (running, stopped, not started, ...) at the
# head of the description, or keeps the state shown when STATE is empty, and
# adds the hold's note while the marker exists. The rest of module.prop is
# copied byte for byte; the new file replaces the old one in one rename.
set_status() {
	local prop="$MODDIR/module.prop" tmp line fixed shown group
	[ -f "$prop" ] || return 0
	tmp=$prop.new.$$
	if while IFS= read -r line || [ -n "$line" ]; do
		case $line in
		description=*)
			fixed=${line#description=}
			shown=
			# Our groups come first; whatever follows them is the fixed text.
			while :; do
				case $fixed in
				【*】*)
					group=${fixed%%】*}】
					[ -n "$shown" ] || [ "$group" = "$CORVELLE_HOLD_OFF" ] || shown=$group
					fixed=${fixed#"$group"}
					;;
				*) break ;;
				esac
			done
			fixed=${fixed# }
			if [ -n "$1" ]; then
				shown=【$1】
			fi
			[ ! -e "$CORVELLE_MARKER" ] || shown=$shown$CORVELLE_HOLD_OFF
			if [ -n "$shown" ]; then
				printf 'description=%s %s\n' "$shown" "$fixed"
			else
				printf 'description=%s\n' "$fixed"
			fi
			;;
		*)
			printf '%s\n' "$line"
			;;
		esac
	done <"$prop" >"$tmp" && mv -f "$tmp" "$prop"; then
		return 0
	fi
	rm -f "$tmp"
}

# read_report: how corvelle stands, each figure in a variable of its own:
# state (running, stopped or not_started); pid, since and source while it
# runs, exit_status, why_zh and why_en while it does not (empty otherwise);
# real_file, real, real_percent, shown, status, current (µA), current_ma
# and current_flow (as_current's, empty when it cannot be read) and hold (on
# or off). A figure that cannot be read is "?". It only reads.
read_report() {
	local running file
	read_state
	running=$(find_daemon "$pid")
	if [ -n "$running" ]; then
		# A copy started by hand has no start of its own on record.
		[ "$state" = running ] && [ "$running" = "$pid" ] || since='' source=''
		state=running pid=$running exit_status='' why_zh='' why_en=''
	else
		pid=''
		case $state in
		running)
			# Ended a moment ago: its exit status is on its way.
			state=stopped exit_status="?"
			why_zh="刚刚停止，退出状态尚未记入日志"
			why_en="it has just ended; its exit status is not logged yet"
			;;
		stopped) explain_exit "$exit_status" ;;
		not_started) ;;
		*)
			state=not_started
			why_zh="安装后尚未启动，下次开机时启动"
			why_en="not started since it was installed; it starts at the next boot"
			;;
		esac
		since='' source=''
	fi

	real_file="?" real="?" real_percent="?"
	for file in "$CORVELLE_RAW" "$CORVELLE_PERCENT"; do
		[ -e "$file" ] || continue
		real_file=${file#/sys/class/power_supply/}
		real=$(first_line "$file")
		real_percent=$(as_percent "$file" "$real")
		real_percent=${real_percent:-?}
		break
	done
	shown=$(first_line /sys/class/power_supply/battery/capacity)
	status=$(first_line /sys/class/power_supply/battery/status)
	current=$(first_line /sys/class/power_supply/battery/current_now)
	as_current "$current"
	if [ -e "$CORVELLE_MARKER" ]; then hold=off; else hold=on; fi
}
