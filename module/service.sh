#!/system/bin/sh
# Runs at every boot: starts corvelle once, in the background, on the
# real-capacity file that this phone's figures show it can follow
# (choose_source: capacity_raw only where it reads as hundredths of every
# figure of the gauge's own). While the figures cannot tell yet (no reading,
# an error code, near 0 %), it waits and looks again every CORVELLE_RETRY
# seconds, and starts corvelle as soon as they can; so it does while a file
# is not there yet, until the boot has completed and a few looks since have
# not found it. Its state (running, waiting and why, stopped with which
# exit status and line, or not started and why) goes
# into the state file, and the module list shows it; the log says the same
# for people. The guard runs corvelle and watches it (run_corvelle), and
# when corvelle ends, battery/capacity is kept at the gauge's own level
# until the next boot (give_back, keep_level: the guard again). It is not
# restarted: a daemon that stopped on an error would stop the same way
# again, so it stays stopped until the next boot, with the log and the list
# saying why.

# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# shellcheck disable=SC2154 # read_state sets the st_ values by name
# shellcheck disable=SC2119 # set_status's one argument is for the installer alone
MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"
# shellcheck source-path=SCRIPTDIR source=notify.sh
. "$MODDIR/notify.sh"

# The root managers run this with umask 0: what it writes is 0644 all the same.
umask 022
mkdir -p "$CORVELLE_DATA"

# said_at_look EVENT: the log's lines for what look found: EVENT with its
# reason, then the figures behind it, where there are any.
said_at_look() {
	if [ "$1" = started ]; then
		log_line started "$source"
		log_line why "$reason_zh" "$reason_en"
	else
		log_line "$1" "$reason_zh" "$reason_en"
	fi
	[ -z "$figures_zh" ] || log_line figures "$figures_zh" "$figures_en"
	[ "$1" != waiting ] || log_line looks_again
}

# not_started: corvelle does not start this boot, for look's reason; the
# phone says so once its boot has completed, in the background. Where a
# copy started by hand could still write the level, the guard watches for
# one (watch_for_a_copy).
not_started() {
	said_at_look not_started >>"$CORVELLE_LOG"
	refused_at=$(now)
	refused_state
	set_status
	# The subshell's own redirections come first and for good: a shell
	# that saved the caller's output around a redirected subshell would
	# hold it open for as long as the wait lasts.
	(
		exec </dev/null >>"$CORVELLE_LOG" 2>&1 9>&-
		notify
	) &
	case $found in no_capacity* | read_only_capacity* | no_files*) ;; *) watch_for_a_copy & ;; esac
}

# refused_state: the state of a phone where corvelle did not start, for
# look's reason, since refused_at.
refused_state() {
	write_state state=not_started "when=$refused_at" "why_zh=$reason_zh" "why_en=$reason_en" "found=$found" \
		"figures_zh=$figures_zh" "figures_en=$figures_en" "manager=$manager"
}

# watch_for_a_copy: where the module's corvelle did not start, a copy
# started by hand writes the level; once it has ended, the guard keeps the
# level in step with the gauge, as after a stop, and writes nothing before.
# Detached, with the log as its output and no start lock.
watch_for_a_copy() {
	exec </dev/null >>"$CORVELLE_LOG" 2>&1 9>&-
	keeping_state() { refused_state; }
	keep_level watch
}

# run_corvelle: corvelle on $source, run and watched by the guard until it
# ends (supervised records what the guard says); then the state, the log,
# the module list and a notification say so, and the level is kept at the
# gauge's own. Runs detached, with the log as its output. The guard holds
# the start's lock while corvelle runs, and lets it go at its end. The
# daemon's own output goes to a file of its own, so that its line is told
# apart from anything the shell says; the log gets it too.
run_corvelle() {
	"$MODDIR/guard" run "$source" 3>"$CORVELLE_SAID" 2>/dev/null | supervised &
	exec 9>&-
	wait
}

# supervised: the guard's lines on the run of corvelle, on the input, each
# recorded as it comes: it runs (the state says running, with this shell's
# pid as the runner: while it lives, the end will be recorded), the root
# manager's marks on the module changed (corvelle runs on until the
# reboot, and the state says so), and its end, with its exit status.
supervised() {
	local event what started runner
	exec 9>&-
	read -r runner _ </proc/self/stat
	started=$(boot_seconds)
	pid='' since=''
	while read -r event what; do
		case $event in
		running)
			pid=$what since=$(now)
			running_state
			set_status
			;;
		manager)
			marked "$what"
			running_state
			set_status
			;;
		ended)
			stopped "$what" $(($(boot_seconds) - started))
			return
			;;
		esac
	done
}

# running_state: the state of corvelle running, from look's figures, pid,
# since, runner and manager.
running_state() {
	write_state state=running "pid=$pid" "since=$since" "source=$source" "found=$found" \
		"choice_zh=$reason_zh" "choice_en=$reason_en" "figures_zh=$figures_zh" "figures_en=$figures_en" \
		"runner=$runner" "manager=$manager"
}

# stopped STATUS SECONDS: corvelle ended with STATUS after SECONDS: the
# level is given back, the state, the log and the list say so, the phone
# is told, and the level is kept for the rest of the boot.
stopped() {
	local said stopped_at
	status=$1
	said=
	IFS= read -r said <"$CORVELLE_SAID"
	give_back "$status" "$2"
	exit_words "$status"
	[ -z "$said" ] || log_line said "$said" "$why_en"
	stopped_at=$(now)
	stopped_state
	log_line stopped "$status"
	log_line level "$level_after" "$(as_percent "$CORVELLE_CAPACITY" "$level_shown")"
	set_status
	notify &
	case $level_after in kept | unchanged) keep_level ;; esac
}

# look: what the phone's files say now, as the boot's look finds it:
# choose_source's choice (source, found, reason_zh/en and figures_zh/en),
# after boot_looks, the looks so far. Fails with 1 while it is worth
# looking again and with 2 when nothing here can ever serve. A file missing
# (battery/capacity, or both real-capacity files) is worth looking again
# until the boot has completed and CORVELLE_LATE_LOOKS looks since have
# found it missing: a driver may come up late. capacity_raw with no
# reading yet beside real_capacity is waited for
# CORVELLE_FIRST_READING_LOOKS looks before real_capacity serves.
boot_looks="0/$CORVELLE_FIRST_READING_LOOKS 0/$CORVELLE_LATE_LOOKS"
look() {
	# shellcheck disable=SC2086 # two counts, each one word
	choose_source $boot_looks
}

# wait_for_source: looks again every CORVELLE_RETRY seconds until the
# figures tell which file to follow, then runs corvelle on it; or until no
# file can ever serve, or a copy started by hand runs. The state keeps this
# loop's pid as the waiter.
wait_for_source() {
	local verdict said_en="$reason_en$figures_en"
	while :; do
		# The pause holds nothing of the start's: a wait killed by hand
		# leaves no lock behind in its sleep.
		sleep "$CORVELLE_RETRY" 9>&-
		look_for_daemon
		if [ -n "$daemon_pid" ]; then
			# A copy started by hand serves meanwhile: the wait ends.
			log_line copy_instead "$daemon_pid"
			copy_instead_words
			refused_at=$(now) reason_zh=$copy_zh reason_en=$copy_en found='' figures_zh='' figures_en=''
			refused_state
			set_status
			# Its level is kept once it has ended.
			copy_told=$daemon_pid
			watch_for_a_copy
			return 0
		fi
		look
		verdict=$?
		case $verdict in
		0)
			said_at_look started >>"$CORVELLE_LOG"
			run_corvelle
			return
			;;
		2)
			not_started
			return
			;;
		esac
		if [ "$reason_en$figures_en" != "$said_en" ]; then
			said_at_look still_waiting >>"$CORVELLE_LOG"
			read_state
			write_state state=waiting "waiter=$st_waiter" "when=$(now)" "why_zh=$reason_zh" "why_en=$reason_en" "found=$found" \
				"figures_zh=$figures_zh" "figures_en=$figures_en"
			set_status
			said_en=$reason_en$figures_en
		fi
	done
}

# Never a second copy, one started by hand included, nor a second wait;
# its state stays shown. The daemon is known by its executable, not by
# what a process calls itself.
read_state
running=$(find_daemon "$st_pid")
if [ -n "$running" ]; then
	log_line already_running "$running" >>"$CORVELLE_LOG"
	exit 0
fi
if [ "$st_state" = waiting ] && is_waiter "$st_waiter"; then
	log_line already_waiting "$st_waiter" >>"$CORVELLE_LOG"
	exit 0
fi
# Nor two starts at once (the boot's and one by hand in the same second):
# the guard takes the start's lock on the file open as descriptor 9, handed
# to it as its input, which the wait and the run below keep open, and only
# the first gets it.
exec 9>>"$MODDIR/start.lock"
"$MODDIR/guard" claim <&9 2>/dev/null
if [ $? = 1 ]; then
	log_line already_started >>"$CORVELLE_LOG"
	exit 0
fi

# The last run's log stays beside the new one.
[ -f "$CORVELLE_LOG" ] && mv -f "$CORVELLE_LOG" "$CORVELLE_LOG.old"
: >"$CORVELLE_LOG"
look
case $? in
0)
	said_at_look started >>"$CORVELLE_LOG"
	# Detached from whoever ran this script: nothing of its input or
	# output stays open, so the caller sees the end of it at once.
	(
		exec </dev/null >>"$CORVELLE_LOG" 2>&1
		run_corvelle
	) &
	;;
1)
	said_at_look waiting >>"$CORVELLE_LOG"
	# The loop's pid is known once it runs; its first look is CORVELLE_RETRY away.
	(
		exec </dev/null >>"$CORVELLE_LOG" 2>&1
		wait_for_source
	) &
	write_state state=waiting "waiter=$!" "when=$(now)" "why_zh=$reason_zh" "why_en=$reason_en" "found=$found" \
		"figures_zh=$figures_zh" "figures_en=$figures_en"
	set_status
	;;
*)
	not_started
	;;
esac
exit 0
