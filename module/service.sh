#!/system/bin/sh
# Runs at every boot: starts corvelle once, in the background, on the
# real-capacity file that this phone's figures show it can follow
# (choose_source: capacity_raw only where it reads as hundredths of the
# gauge's own percent). Its state (running, stopped with which exit status
# and line, or not started and why) goes into the state file, and the
# module list shows it; the log says the same for people. When corvelle
# ends, battery/capacity goes back to the driver (give_back). It is not
# restarted: a daemon that stopped on an error would stop the same way
# again, so it stays stopped until the next boot, with the log and the list
# saying why.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"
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
if ! choose_source; then
	printf '%s\n' "$(now) not started: $reason_en" >"$CORVELLE_LOG"
	write_state state=not_started "when=$(now)" "why_zh=$reason_zh" "why_en=$reason_en"
	set_status "$(state_text)"
	# The phone says so once its boot has completed, in the background.
	# The subshell's own redirections come first and for good: a shell
	# that saved the caller's output around a redirected subshell would
	# hold it open for as long as the wait lasts.
	(
		exec </dev/null >>"$CORVELLE_LOG" 2>&1
		notify_not_started
	) &
	exit 0
fi

printf '%s\n' "$(now) started on $source: $reason_en" >"$CORVELLE_LOG"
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
	write_state state=running "pid=$pid" "since=$(now)" "source=$source" \
		"choice_zh=$reason_zh" "choice_en=$reason_en"
	set_status "$(state_text)"
	wait "$pid"
	status=$?
	said=
	IFS= read -r said <"$CORVELLE_SAID"
	cat "$CORVELLE_SAID"
	give_back "$status" "$source"
	write_state state=stopped "exit_status=$status" "when=$(now)" "source=$source" "said=$said" \
		"level_after=$level_after" "level_shown=$level_shown"
	printf '%s\n' "$(now) corvelle stopped with exit status $status; battery/capacity: $level_after, $level_shown"
	set_status "$(state_text)"
	notify_stopped
) &
