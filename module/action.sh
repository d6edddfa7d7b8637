#!/system/bin/sh
# The root manager's action button: switches the full-charge hold off and
# on, then says how corvelle stands. While the marker exists the hold is off
# and full shows 100 at once. Apart from the marker and the state in the
# module list, it only reads.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=status.sh
. "$MODDIR/status.sh"

mkdir -p "$CORVELLE_DATA"
if [ -e "$CORVELLE_MARKER" ]; then
	rm -rf "$CORVELLE_MARKER"
	echo "满电保持已开启：充满前显示 99 / Full-charge hold on: 99 until charging has finished"
else
	: >"$CORVELLE_MARKER"
	echo "满电保持已关闭：充满即显示 100 / Full-charge hold off: 100 as soon as the battery reads full"
fi
set_status ""

# The log's first line says when and on which file the running copy started.
pid=$(pidof corvelle 2>/dev/null)
if [ -n "$pid" ]; then
	started=$(first_line "$CORVELLE_LOG")
	case $started in
	*" started on "*)
		since=${started%% started on *}
		source=${started##* started on }
		echo "corvelle 运行中：PID $pid，自 $since 起，跟随 ${source##*/} / corvelle running: pid $pid, since $since, on ${source##*/}"
		;;
	*)
		echo "corvelle 运行中：PID $pid / corvelle running: pid $pid"
		;;
	esac
else
	echo "corvelle 未运行，原因见 $CORVELLE_LOG / corvelle is not running; $CORVELLE_LOG says why"
fi

power=/sys/class/power_supply
for real in "$CORVELLE_RAW" "$CORVELLE_PERCENT"; do
	[ -e "$real" ] || continue
	figure=$(first_line "$real")
	percent=$(as_percent "$real" "$figure")
	shown=$(first_line "$power/battery/capacity")
	echo "实际电量 ${real#"$power"/}：$figure${percent:+（$percent）}；battery/capacity：$shown / real capacity ${real#"$power"/}: $figure${percent:+ ($percent)}; battery/capacity: $shown"
	break
done
status=$(first_line "$power/battery/status")
current=$(first_line "$power/battery/current_now")
echo "电池状态：$status，电流 current_now：$current / battery status: $status, current_now: $current"
