#!/system/bin/sh
# Runs at every boot: starts corvelle once, in the background, on the finer
# real-capacity file this phone has. What it prints, and when it ends its
# exit status and the time, go into the log, and the module list shows its
# state. It is not restarted: a daemon that stopped on an error would stop
# the same way again, so it stays stopped until the next boot, with the log
# and the list saying why.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=status.sh
. "$MODDIR/status.sh"
# shellcheck source-path=SCRIPTDIR source=notify.sh
. "$MODDIR/notify.sh"

mkdir -p "$CORVELLE_DATA"

# Never a second copy, one started by hand included; its state stays shown.
if pidof corvelle >/dev/null 2>&1; then
	echo "$(now) corvelle is already running; not started again" >>"$CORVELLE_LOG"
	exit 0
fi

# The last run's log stays beside the new one.
[ -f "$CORVELLE_LOG" ] && mv -f "$CORVELLE_LOG" "$CORVELLE_LOG.old"
if [ -e "$CORVELLE_RAW" ]; then
	source=$CORVELLE_RAW
elif [ -e "$CORVELLE_PERCENT" ]; then
	source=$CORVELLE_PERCENT
else
	echo "$(now) not started: neither $CORVELLE_RAW nor $CORVELLE_PERCENT exists" >"$CORVELLE_LOG"
	set_status "未启动：本机没有 bms/capacity_raw 或 bms/real_capacity / not started: neither bms/capacity_raw nor bms/real_capacity exists"
	# The phone says so once its boot has completed, in the background.
	(notify_not_started "本机没有 bms/capacity_raw 或 bms/real_capacity" \
		"neither bms/capacity_raw nor bms/real_capacity exists") </dev/null >>"$CORVELLE_LOG" 2>&1 &
	exit 0
fi

name=${source##*/}
echo "$(now) started on $source" >"$CORVELLE_LOG"
set_status "运行中：跟随 $name，自 $(stamp) 起 / running on $name since $(stamp)"
# Detached from whoever ran this script: nothing of its input or output
# stays open, so the caller sees the end of it at once. When the daemon
# ends, the log, the module list and a notification say so; nothing starts
# it again.
# shellcheck disable=SC2094 # the log is only appended to, and read once
(
	"$MODDIR/corvelle" "$source"
	status=$?
	echo "$(now) corvelle stopped with exit status $status"
	explain_exit "$status"
	set_status "已停止：$(stamp)，退出状态 $status（$why_zh），显示的电量不再更新 / stopped $(stamp), exit status $status ($why_en); the level shown is no longer updated"
	# The daemon's own line, the last one before ours, if it printed one.
	said=$(awk '/ corvelle stopped with exit status [0-9]+$/ { said = prev } { prev = $0 } END { print said }' "$CORVELLE_LOG")
	case $said in
	[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" "*) said= ;;
	esac
	notify_stopped "$status" "$why_zh" "$why_en" "$source" "$said"
) </dev/null >>"$CORVELLE_LOG" 2>&1 &
