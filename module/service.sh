#!/system/bin/sh
# Runs at every boot: starts corvelle once, in the background, on the finer
# real-capacity file this phone has. Its state (running, stopped with which
# exit status and line, or not started and why) goes into the state file,
# and the module list shows it; the log says the same for people. It is not
# restarted: a daemon that stopped on an error would stop the same way
# again, so it stays stopped until the next boot, with the log and the list
# saying why.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=status.sh
. "$MODDIR/status.sh"
# shellcheck source-path=SCRIPTDIR source=notify.sh
. "$MODDIR/notify.sh"

# The root managers run this with umask 0: what it writes is 0644 all the same.
umask 022
mkdir -p "$CORVELLE_DATA"

# Never a second copy, one started by hand included; its state stays shown.
# The daemon is known by its executable, not by what a process calls itself.
read_state
running=$(find_daemon "$pid")
if [ -n "$running" ]; then
	printf '%s\n' "$(now) corvelle is already running (pid $running); not started again" >>"$CORVELLE_LOG"
	exit 0
fi

# The last run's log stays beside the new one.
[ -f "$CORVELLE_LOG" ] && mv -f "$CORVELLE_LOG" "$CORVELLE_LOG.old"
if [ -e "$CORVELLE_RAW" ]; then
	source=$CORVELLE_RAW
elif [ -e "$CORVELLE_PERCENT" ]; then
	source=$CORVELLE_PERCENT
else
	printf '%s\n' "$(now) not started: neither $CORVELLE_RAW nor $CORVELLE_PERCENT exists" >"$CORVELLE_LOG"
	write_state state=not_started "when=$(now)" \
		"why_zh=本机没有 bms/capacity_raw 或 bms/real_capacity" \
		"why_en=neither $CORVELLE_RAW nor $CORVELLE_PERCENT exists"
	set_status "$(state_text)"
	# The phone says so once its boot has completed, in the background.
	# The subshell's own redirections come first and for good: a shell
	# that saved the caller's output around a redirected subshell would
	# hold it open for as long as the wait lasts.
	(
		exec </dev/null >>"$CORVELLE_LOG" 2>&1
		notify_not_started "本机没有 bms/capacity_raw 或 bms/real_capacity" \
			"neither bms/capacity_raw nor bms/real_capacity exists"
	) &
	exit 0
fi

printf '%s\n' "$(now) started on $source" >"$CORVELLE_LOG"
# Detached from whoever ran this script: nothing of its input or output
# stays open, so the caller sees the end of it at once. The daemon's own
# output goes to a file of its own, so that its line is told apart from
# anything the shell says; the log gets it too. When the daemon ends, the
# state, the log, the module list and a notification say so; nothing
# starts it again.
(
	exec </dev/null >>"$CORVELLE_LOG" 2>&1
	"$MODDIR/corvelle" "$source" >"$CORVELLE_SAID" &
	pid=$!
	write_state state=running "pid=$pid" "since=$(now)" "source=$source"
	set_status "$(state_text)"
	wait "$pid"
	status=$?
	said=
	IFS= read -r said <"$CORVELLE_SAID"
	cat "$CORVELLE_SAID"
	write_state state=stopped "exit_status=$status" "when=$(now)" "source=$source" "said=$said"
	printf '%s\n' "$(now) corvelle stopped with exit status $status"
	set_status "$(state_text)"
	notify_stopped
) &
