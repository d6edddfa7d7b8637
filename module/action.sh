#!/system/bin/sh
# The root manager's action button: switches the full-charge hold off and
# on, then says how corvelle stands, from read_report, as the WebUI page's
# report does: one language a line, Chinese first, so that each line fits a
# phone's screen. While the marker exists the hold is off and full shows
# 100 at once. Apart from the marker and the state in the module list, it
# only reads.
#
# A press switches the hold whether or not corvelle runs: the marker is
# what the next start of corvelle follows too, so it can be set before a
# reboot; while corvelle does not run, the press says that it takes effect
# once corvelle runs.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"

sh "$MODDIR/hold.sh" || exit
read_report
log=$CORVELLE_LOG
case $state in
running)
	if [ -n "$since" ]; then
		printf '%s\n' "corvelle 运行中：PID $pid，自 $since 起，跟随 ${source##*/}" \
			"corvelle running: pid $pid, since $since, on ${source##*/}"
	else
		printf '%s\n' "corvelle 运行中：PID $pid" "corvelle running: pid $pid"
	fi
	[ -z "$choice_en" ] || printf '%s\n' "依据：$choice_zh" "because: $choice_en"
	;;
stopped)
	level_words
	printf '%s\n' "corvelle 已停止：退出状态 $exit_status（$why_zh），$level_zh，详见 $log" \
		"corvelle stopped with exit status $exit_status ($why_en); $level_en; $log says more"
	;;
waiting)
	printf '%s\n' "corvelle 等待中：$why_zh；每分钟重新检查，详见 $log" "corvelle waiting: $why_en; checking again every minute; $log says more"
	;;
*)
	printf '%s\n' "corvelle 未启动：$why_zh，详见 $log" "corvelle not started: $why_en; $log says more"
	;;
esac
[ -z "$hold_note_zh" ] || printf '%s\n' "（$hold_note_zh）" "($hold_note_en)"
[ "$real_percent" = "?" ] && real_percent=
if [ "$real_file" != "?" ]; then
	printf '%s\n' "实际电量 $real_file：$real${real_percent:+（$real_percent）}；battery/capacity：$shown" \
		"real capacity $real_file: $real${real_percent:+ ($real_percent)}; battery/capacity: $shown"
else
	printf '%s\n' "实际电量：本机没有 bms/capacity_raw 或 bms/real_capacity；battery/capacity：$shown" \
		"real capacity: neither bms/capacity_raw nor bms/real_capacity exists; battery/capacity: $shown"
fi
case $current_flow in
charging) flow_zh="，充电" flow_en=", charging" ;;
discharging) flow_zh="，放电" flow_en=", discharging" ;;
not_charging) flow_zh="，未充电" flow_en=", not charging" ;;
*) flow_zh='' flow_en='' ;;
esac
status_zh=$(status_words "$status")
[ "$status_zh" = "$status" ] || status_zh="$status_zh（$status）"
if [ -n "$current_ma" ]; then
	printf '%s\n' "电池状态：$status_zh，电流：$current_ma mA$flow_zh（current_now：$current）" \
		"battery status: $status, current: $current_ma mA$flow_en (current_now: $current)"
else
	printf '%s\n' "电池状态：$status_zh，电流 current_now：$current" "battery status: $status, current_now: $current"
fi
