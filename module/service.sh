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

now() {
	date '+%Y-%m-%d %H:%M:%S'
}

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
	exit 0
fi

name=${source##*/}
echo "$(now) started on $source" >"$CORVELLE_LOG"
set_status "运行中：跟随 $name，自 $(stamp) 起 / running on $name since $(stamp)"
# Detached from whoever ran this script: nothing of its input or output
# stays open, so the caller sees the end of it at once.
(
	"$MODDIR/corvelle" "$source"
	status=$?
	echo "$(now) corvelle stopped with exit status $status"
	explain_exit "$status"
	set_status "已停止：$(stamp)，退出状态 $status（$why_zh），显示的电量不再更新 / stopped $(stamp), exit status $status ($why_en); the level shown is no longer updated"
) </dev/null >>"$CORVELLE_LOG" 2>&1 &
