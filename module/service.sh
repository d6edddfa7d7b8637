#!/system/bin/sh
# Runs at every boot: starts corvelle once, in the background, on the finer
# real-capacity file this phone has. What it prints, and when it ends its
# exit status and the time, go into the log. It is not restarted: a daemon
# that stopped on an error would stop the same way again, so it stays
# stopped until the next boot, with the log saying why.

MODDIR=${0%/*}
DATA=/data/adb/corvelle
LOG=$DATA/corvelle.log
RAW=/sys/class/power_supply/bms/capacity_raw
PERCENT=/sys/class/power_supply/bms/real_capacity

now() {
	date '+%Y-%m-%d %H:%M:%S'
}

mkdir -p "$DATA"

# Never a second copy, one started by hand included.
if pidof corvelle >/dev/null 2>&1; then
	echo "$(now) corvelle is already running; not started again" >>"$LOG"
	exit 0
fi

# The last run's log stays beside the new one.
[ -f "$LOG" ] && mv -f "$LOG" "$LOG.old"
if [ -e "$RAW" ]; then
	source=$RAW
elif [ -e "$PERCENT" ]; then
	source=$PERCENT
else
	echo "$(now) not started: neither $RAW nor $PERCENT exists" >"$LOG"
	exit 0
fi

echo "$(now) started on $source" >"$LOG"
(
	"$MODDIR/corvelle" "$source" </dev/null >>"$LOG" 2>&1
	status=$?
	echo "$(now) corvelle stopped with exit status $status" >>"$LOG"
) &
