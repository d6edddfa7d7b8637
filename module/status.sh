# shellcheck shell=sh
# Sourced by the module's scripts: the state that the root manager's module
# list shows, kept at the head of the description in module.prop as one or
# two 【…】 groups before the fixed description. MODDIR names the module's
# folder.
# shellcheck disable=SC2034 # the names are for the scripts that source this

CORVELLE_DATA=/data/adb/corvelle
CORVELLE_LOG=$CORVELLE_DATA/corvelle.log
CORVELLE_MARKER=$CORVELLE_DATA/no_trickle
CORVELLE_RAW=/sys/class/power_supply/bms/capacity_raw
CORVELLE_PERCENT=/sys/class/power_supply/bms/real_capacity
CORVELLE_HOLD_OFF="【满电保持已关闭 / full-charge hold off】"

stamp() {
	date '+%Y-%m-%d %H:%M'
}

now() {
	date '+%Y-%m-%d %H:%M:%S'
}

# first_line FILE: the file's first line, or "?" when it cannot be read.
first_line() {
	line=
	[ -r "$1" ] && IFS= read -r line <"$1"
	printf '%s\n' "${line:-?}"
}

# as_percent FILE FIGURE: the real-capacity FIGURE read from FILE as a
# person reads it, "73.13 %" from capacity_raw's 7313, "73 %" from
# real_capacity's 73; nothing for a figure that is not a whole number.
as_percent() {
	case $2 in
	'' | *[!0-9-]* | ?*-* | -) return 0 ;;
	esac
	figure=${2#-}
	sign=${2%"$figure"}
	# Leading zeros would make the shell read the figure as octal.
	figure=${figure#"${figure%%[!0]*}"}
	figure=${figure:-0}
	case $1 in
	*/capacity_raw)
		whole=$((figure / 100)) hundredths=$((figure % 100))
		[ "$hundredths" -ge 10 ] || hundredths=0$hundredths
		printf '%s%s.%s %%\n' "$sign" "$whole" "$hundredths"
		;;
	*) printf '%s%s %%\n' "$sign" "$figure" ;;
	esac
}

# explain_exit STATUS: sets why_zh and why_en to a few words on why corvelle
# stopped with STATUS, as a parent sees it.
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
	*)
		if [ "$1" -gt 128 ] 2>/dev/null; then
			why_zh="被信号 $(($1 - 128)) 终止" why_en="ended by signal $(($1 - 128))"
		else
			why_zh="原因不明" why_en="unknown cause"
		fi
		;;
	esac
}

# set_status [STATE]: puts STATE (running, stopped, not started, ...) at the
# head of the description, or keeps the state shown when STATE is empty, and
# adds the hold's note while the marker exists. The rest of module.prop is
# copied byte for byte; the new file replaces the old one in one rename.
set_status() {
	prop=$MODDIR/module.prop
	[ -f "$prop" ] || return 0
	tmp=$prop.new.$$
	state=$1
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
			if [ -n "$state" ]; then
				shown=【$state】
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
# real_file, real, real_percent, shown, status, current and hold (on or
# off). A figure that cannot be read is "?". It only reads.
read_report() {
	pid=$(pidof corvelle 2>/dev/null)
	since='' source='' exit_status='' why_zh='' why_en=''
	started='' stopped='' not_started=''
	if [ -r "$CORVELLE_LOG" ]; then
		# The first line says when and on which file this boot's copy
		# started; a later line, when and how it ended.
		started=$(first_line "$CORVELLE_LOG")
		while IFS= read -r line || [ -n "$line" ]; do
			case $line in
			*" corvelle stopped with exit status "*) stopped=${line##* } ;;
			*" not started: "*) not_started=${line#* not started: } ;;
			esac
		done <"$CORVELLE_LOG"
	fi
	if [ -n "$pid" ]; then
		state=running
		case $started in
		*" started on "*)
			since=${started%% started on *}
			source=${started##* started on }
			;;
		esac
	elif [ -n "$stopped" ]; then
		state=stopped exit_status=$stopped
		explain_exit "$stopped"
	elif [ -n "$not_started" ]; then
		state=not_started why_en=$not_started
		case $not_started in
		"neither "*) why_zh="本机没有 bms/capacity_raw 或 bms/real_capacity" ;;
		*) why_zh=$not_started ;;
		esac
	elif [ -n "$started" ] && [ "$started" != "?" ]; then
		# Ended a moment ago: the line with its exit status is on its way.
		state=stopped exit_status="?"
		why_zh="刚刚停止，退出状态尚未记入日志"
		why_en="it has just ended; its exit status is not logged yet"
	else
		state=not_started
		why_zh="安装后尚未启动，下次开机时启动"
		why_en="not started since it was installed; it starts at the next boot"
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
	if [ -e "$CORVELLE_MARKER" ]; then hold=off; else hold=on; fi
}
