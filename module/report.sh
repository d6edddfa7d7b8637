#!/system/bin/sh
# How corvelle stands, as key=value lines, one figure per key: the action
# button's report and the WebUI page both print from these. It only reads.
# A figure that cannot be read is "?"; the log's last lines come last, one
# log= line each.
#
#   state=running|stopped|not_started   pid= since= source= (running)
#   exit_status= why_zh= why_en= (stopped, not_started)
#   real_file= real= real_percent= shown= status= current= hold=on|off
#   log=...

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=status.sh
. "$MODDIR/status.sh"

power=/sys/class/power_supply
pid=$(pidof corvelle 2>/dev/null)
started=
stopped=
not_started=
if [ -r "$CORVELLE_LOG" ]; then
	# The first line says when and on which file this boot's copy started;
	# a later line, when and how it ended.
	started=$(first_line "$CORVELLE_LOG")
	while IFS= read -r line || [ -n "$line" ]; do
		case $line in
		*" corvelle stopped with exit status "*) stopped=${line##* } ;;
		*" not started: "*) not_started=${line#* not started: } ;;
		esac
	done <"$CORVELLE_LOG"
fi

if [ -n "$pid" ]; then
	echo "state=running"
	echo "pid=$pid"
	case $started in
	*" started on "*)
		echo "since=${started%% started on *}"
		echo "source=${started##* started on }"
		;;
	esac
elif [ -n "$stopped" ]; then
	explain_exit "$stopped"
	echo "state=stopped"
	echo "exit_status=$stopped"
	echo "why_zh=$why_zh"
	echo "why_en=$why_en"
elif [ -n "$not_started" ]; then
	echo "state=not_started"
	case $not_started in
	"neither "*) echo "why_zh=本机没有 bms/capacity_raw 或 bms/real_capacity" ;;
	*) echo "why_zh=$not_started" ;;
	esac
	echo "why_en=$not_started"
elif [ -n "$started" ] && [ "$started" != "?" ]; then
	# Ended a moment ago: the line with its exit status is on its way.
	echo "state=stopped"
	echo "exit_status=?"
	echo "why_zh=刚刚停止，退出状态尚未记入日志"
	echo "why_en=it has just ended; its exit status is not logged yet"
else
	echo "state=not_started"
	echo "why_zh=安装后尚未启动，下次开机时启动"
	echo "why_en=not started since it was installed; it starts at the next boot"
fi

real=
for file in "$CORVELLE_RAW" "$CORVELLE_PERCENT"; do
	if [ -e "$file" ]; then
		real=$file
		break
	fi
done
if [ -n "$real" ]; then
	figure=$(first_line "$real")
	echo "real_file=${real#"$power"/}"
	echo "real=$figure"
	percent=$(as_percent "$real" "$figure")
	echo "real_percent=${percent:-?}"
else
	echo "real_file=?"
	echo "real=?"
	echo "real_percent=?"
fi
echo "shown=$(first_line "$power/battery/capacity")"
echo "status=$(first_line "$power/battery/status")"
echo "current=$(first_line "$power/battery/current_now")"
if [ -e "$CORVELLE_MARKER" ]; then
	echo "hold=off"
else
	echo "hold=on"
fi
if [ -r "$CORVELLE_LOG" ]; then
	tail -n 6 "$CORVELLE_LOG" | while IFS= read -r line || [ -n "$line" ]; do
		echo "log=$line"
	done
fi
exit 0
