# shellcheck shell=sh
# The module's shell library, sourced by every script of the module
# (customize.sh, service.sh, action.sh, report.sh and hold.sh; notify.sh
# through service.sh). MODDIR names the module's folder before it is
# sourced. It defines names and functions only and runs nothing. It holds
# the model and no sentence: every sentence is in words.sh, which it
# sources at its end.
#
# Its sections, in this order:
#   Paths                                the files of the phone and of the module
#   Reading the phone's files            now, first_line, size_of, figure_of
#   Figures as people read them          as_percent, as_current
#   Which file corvelle follows          choose_source, boot_completed
#   The state file                       write_state, read_state
#   Finding the daemon                   is_waiter, look_for_daemon, find_daemon
#   The level, once corvelle has ended   boot_seconds, give_back, keep_level, kept_events, stopped_state, copy_says
#   The full-charge hold                 hold_state
#   The module list                      list_language, in_language, list_state, list_text, set_status
#   The report                           read_report
#
# A function with one result prints it. One with several sets them in
# variables named in its comment, as the shells of the phone return
# nothing else: read_state's all begin with st_, choose_source's are few.
#
# service.sh keeps how corvelle stands in one state file of key=value
# lines, replaced whole by a rename: the facts (exit status, what became of
# the level) and, worded where they were found, the reasons read from the
# figures of that moment. The module list's description, the report, the
# action button and the notification are all built from it. The log is
# for people: nothing here reads its wording.
# shellcheck disable=SC2034 # the names are for the scripts that source this
# shellcheck disable=SC3043,SC3013 # local and test's -ef: busybox ash and mksh both have them
# shellcheck disable=SC2119,SC2120 # set_status's one argument is for the installer alone
# shellcheck disable=SC2154 # read_state sets the st_ values by name, and words.sh the sentences

# ------------------------------------------------------------------------
# Paths

CORVELLE_DATA=/data/adb/corvelle
CORVELLE_LOG=$CORVELLE_DATA/corvelle.log
CORVELLE_STATE=$CORVELLE_DATA/state
# What the daemon printed in its last run: its one line, if it said anything.
CORVELLE_SAID=$CORVELLE_DATA/corvelle.out
CORVELLE_MARKER=$CORVELLE_DATA/no_trickle
# Present once the installer has seen this phone's current read positive
# while charging: the full-charge hold cannot hold 99 there.
CORVELLE_POSITIVE=$CORVELLE_DATA/charging_current_positive
CORVELLE_RAW=/sys/class/power_supply/bms/capacity_raw
CORVELLE_PERCENT=/sys/class/power_supply/bms/real_capacity
# The gauge's own whole percent, beside capacity_raw on the gauges that have
# it; the battery's level, which corvelle writes; its status and current.
CORVELLE_GAUGE=/sys/class/power_supply/bms/capacity
CORVELLE_CAPACITY=/sys/class/power_supply/battery/capacity
CORVELLE_STATUS=/sys/class/power_supply/battery/status
CORVELLE_CURRENT=/sys/class/power_supply/battery/current_now
# Android's getprop, which says whether the boot has completed.
CORVELLE_GETPROP=/system/bin/getprop
# While the figures cannot be told apart yet, service.sh looks again this
# often, in seconds.
CORVELLE_RETRY=60
# capacity_raw with no reading yet (QGauge's INT_MIN until its first after
# boot) beside real_capacity: service.sh waits this many looks for it,
# keeping its precision, before it takes real_capacity's whole percent.
CORVELLE_FIRST_READING_LOOKS=3
# A file that is not there early in a boot may only be a driver not up yet:
# service.sh gives up on it only once the boot has completed and this many
# looks since have found it missing.
CORVELLE_LATE_LOOKS=3

# ------------------------------------------------------------------------
# Reading the phone's files

now() {
	date '+%Y-%m-%d %H:%M:%S'
}

# log_line EVENT ARG...: event_words' lines of the log, stamped, Chinese
# then English, a line each, on the output.
log_line() {
	local at
	event_words "$@"
	at=$(now)
	printf '%s %s\n' "$at" "$event_zh" "$at" "$event_en"
}

# first_line FILE: the file's first line, or "?" when it cannot be read:
# a driver's attribute may fail its read (EIO, EINVAL, ENODATA), which
# the shell would otherwise report on its own.
first_line() {
	local line=
	[ -r "$1" ] && IFS= read -r line 2>/dev/null <"$1"
	printf '%s\n' "${line:-?}"
}

# size_of FIGURE: the size of FIGURE, a whole number with an optional minus,
# without its sign or leading zeros (the shell would read those as octal);
# fails for anything else.
size_of() {
	local size
	case $1 in
	'' | *[!0-9-]* | ?*-* | -) return 1 ;;
	esac
	size=${1#-}
	size=${size#"${size%%[!0]*}"}
	printf '%s\n' "${size:-0}"
}

# figure_of FILE: the whole number on FILE's first line, without leading
# zeros; fails for anything else, an empty or unreadable file included, and
# for more than nine digits, which no battery reading has.
figure_of() {
	local line size
	line=$(first_line "$1")
	size=$(size_of "$line") || return 1
	[ ${#size} -le 9 ] || return 1
	case $line in -*) [ "$size" = 0 ] || size=-$size ;; esac
	printf '%s\n' "$size"
}

# ------------------------------------------------------------------------
# Figures as people read them

# as_percent FILE FIGURE: the real-capacity FIGURE read from FILE as a
# person reads it, "73.13 %" from capacity_raw's 7313, "73 %" from
# real_capacity's 73; nothing for a figure that is not a whole number.
as_percent() {
	local figure sign='' whole hundredths
	figure=$(size_of "$2") || return 0
	# No reading has more than nine digits, and mksh counts in 32 bits.
	[ ${#figure} -le 9 ] || return 0
	case $2 in -*) sign=- ;; esac
	case $1 in
	*/capacity_raw)
		whole=$((figure / 100)) hundredths=$((figure % 100))
		[ "$hundredths" -ge 10 ] || hundredths=0$hundredths
		printf '%s%s.%s %%\n' "$sign" "$whole" "$hundredths"
		;;
	*) printf '%s%s %%\n' "$sign" "$figure" ;;
	esac
}

# as_current FIGURE STATUS: the current_now FIGURE (µA) as people read it:
# sets current_ma to its size in mA ("250" from -250000, with a tenth
# below 10 mA, rounded) and current_flow to the way it flows as the
# battery's STATUS says, for the sign means opposite things on different
# drivers: charging (Charging, Full), discharging (Discharging),
# not_charging (Not charging), none for no current, and empty for a status
# it does not know; both empty for a figure that is not a whole number.
as_current() {
	local size tenths
	current_ma='' current_flow=''
	size=$(size_of "$1") || return 0
	[ ${#size} -le 9 ] || return 0
	if [ "$size" -lt 9950 ]; then
		tenths=$(((size + 50) / 100))
		current_ma=$((tenths / 10)).$((tenths % 10))
	else
		current_ma=$(((size + 500) / 1000))
	fi
	case $size:$2 in
	0:*) current_ma=0 current_flow=none ;;
	*:Charging | *:Full) current_flow=charging ;;
	*:Discharging) current_flow=discharging ;;
	*:"Not charging") current_flow=not_charging ;;
	esac
}

# ------------------------------------------------------------------------
# Which file corvelle follows

# choose_source: which real-capacity file corvelle is to follow, from what
# the files hold now, as the guard's look finds it (the same look at the
# install and at every boot): battery/capacity there and writable, then
# capacity_raw only when it reads as hundredths of every figure of the
# gauge's own (bms/capacity, or where the phone has none, battery/capacity
# before corvelle writes it; and real_capacity where the phone has it);
# otherwise real_capacity when it holds a whole percent. Sets source (empty
# for none), found (the finding, what real_capacity holds and the gauge's
# own file, "-" for none of them: "hundredths - bms/capacity"), and
# reason_zh/en and figures_zh/en, the finding and its figures, worded by
# reason_words (capacity_words for battery/capacity). Fails with 1 while
# the figures cannot tell yet (no reading, an error code, near 0 %, a gauge
# not ready), so that it is worth looking again, and with 2 when nothing
# here can ever serve: no battery/capacity or a read-only one, neither
# real-capacity file, or only a capacity_raw on the 0-255 scale. A guard
# that cannot look tells nothing yet: 1.
# With the boot's looks so far, "LOOKS/LIMIT LATE/LIMIT" (boot_looks), it
# is the boot's look: what is worth waiting for at a boot is waited for,
# and wait_word says so (first_reading, given_up or not_yet; empty for
# none), worded in reason_ and figures_, and boot_looks counts this look.
choose_source() {
	local looked first rest line real_line verdict finding percent_finding name raw gauge real nl='
' booted=booting
	if [ $# = 2 ]; then
		! boot_completed || booted=booted
		# shellcheck disable=SC2086 # two counts, each one word
		looked=$("$MODDIR/guard" look $1 $2 "$booted" 2>/dev/null)
	else
		looked=$("$MODDIR/guard" look 2>/dev/null)
	fi
	case $looked in
	*"$nl"*"$nl"*"$nl"end) ;;
	*) looked="1 - - - - - - - - $*$nl$nl${nl}end" ;;
	esac
	first=${looked%%"$nl"*} rest=${looked#*"$nl"}
	line=${rest%%"$nl"*} rest=${rest#*"$nl"}
	real_line=${rest%%"$nl"*}
	# shellcheck disable=SC2086 # the look's first line is words and figures
	set -- $first
	verdict=$1 source=$2 finding=$3 percent_finding=$4 name=$5 raw=$6 gauge=$7 real=$8 wait_word=${9:-}
	[ -z "${10:-}" ] || boot_looks="${10} ${11}"
	[ "$wait_word" != - ] || wait_word=''
	found="$finding $percent_finding $name"
	[ "$source" != - ] || source=''
	[ "$finding" != - ] || finding=''
	[ "$percent_finding" != - ] || percent_finding=''
	[ "$name" != - ] || name=''
	[ "$raw" != - ] || raw=''
	[ "$gauge" != - ] || gauge=''
	[ "$real" != - ] || real=''
	case $finding in
	no_capacity) capacity_words missing ;;
	read_only_capacity) capacity_words read_only ;;
	*) reason_words "$finding" "$percent_finding" "$raw" "$line" "$gauge" "$name" "$real" "$real_line" ;;
	esac
	case $wait_word in
	first_reading) first_reading_words waiting ;;
	given_up) first_reading_words given_up ;;
	not_yet) not_yet_words ;;
	esac
	return "$verdict"
}

# boot_completed: Android says its boot has completed; without getprop
# there is no Android boot to wait for.
boot_completed() {
	[ -x "$CORVELLE_GETPROP" ] || return 0
	[ "$("$CORVELLE_GETPROP" sys.boot_completed 2>/dev/null)" = 1 ]
}

# ------------------------------------------------------------------------
# The state file

# this_boot: sets boot_id to this boot's id, the kernel's random boot_id;
# empty where it cannot be read. Only the shell's own read.
this_boot() {
	boot_id=''
	[ ! -r /proc/sys/kernel/random/boot_id ] || IFS= read -r boot_id </proc/sys/kernel/random/boot_id 2>/dev/null
}

# write_state KEY=VALUE...: the state file becomes these lines, and the
# boot they are of, in one rename, so that a reader sees the old state or
# the new one whole.
write_state() {
	local tmp="$CORVELLE_STATE.new.$$" boot_id
	this_boot
	if printf '%s\n' "$@" "boot=$boot_id" >"$tmp" && mv -f "$tmp" "$CORVELLE_STATE"; then
		return 0
	fi
	rm -f "$tmp"
	return 1
}

# The keys of the state file: state (running, waiting, stopped or
# not_started); pid, since, source and why it is that file (choice_zh,
# choice_en) while it runs; exit_status, when, source, said (the daemon's
# own line), level_after, level_shown and level_from (give_back's) once it
# stopped, and copy, the pid of a copy started by hand that the keeping
# gives way to; when, why_zh and why_en when it was not started or waits,
# and waiter, the pid of the loop that waits; found, choose_source's finding
# in short, where the reason is one of its, and figures_zh and figures_en,
# the figures of that finding (of the start's choice, while it runs); runner, the pid of the shell
# that records corvelle's end, while it runs; manager, disable or remove
# where the root manager has marked the module so (it goes on until the
# reboot); and boot, the boot the state is of (this_boot's id).
CORVELLE_STATE_KEYS="state pid since source exit_status when said why_zh why_en choice_zh choice_en figures_zh figures_en level_after level_shown level_from copy waiter found runner manager boot"

# read_state: the state file's values, each in st_KEY for each key of
# CORVELLE_STATE_KEYS, empty where the file has none (st_state empty with
# no file). Other lines are passed over.
read_state() {
	local line key
	for key in $CORVELLE_STATE_KEYS; do
		eval "st_$key="
	done
	[ -r "$CORVELLE_STATE" ] || return 0
	while IFS= read -r line || [ -n "$line" ]; do
		case $line in *=*) ;; *) continue ;; esac
		key=${line%%=*}
		case $key in '' | *[!a-z_]*) continue ;; esac
		case " $CORVELLE_STATE_KEYS " in
		*" $key "*) eval "st_$key=\${line#*=}" ;;
		esac
	done <"$CORVELLE_STATE"
}

# ------------------------------------------------------------------------
# Finding the daemon

# is_waiter PID: PID is alive and is one of service.sh's shells (the loop
# waiting for the figures, or the one that waits for corvelle to end),
# known by its output, which is this boot's log: a pid used again since is
# not it.
is_waiter() {
	case $1 in
	'' | *[!0-9]*) return 1 ;;
	esac
	[ "/proc/$1/fd/1" -ef "$CORVELLE_LOG" ]
}

# look_for_daemon [PID]: sets daemon_pid to the pid of the module's
# corvelle, PID when it is that, else any process that runs the module's
# executable (a copy started by hand); empty when none runs. The guard
# knows it by its executable, whatever its process calls itself, also once
# an update has replaced the file it started from.
look_for_daemon() {
	daemon_pid=$("$MODDIR/guard" find-daemon "${1:-0}" 2>/dev/null) || daemon_pid=''
}

# find_daemon [PID]: look_for_daemon's pid, on the output; nothing when
# none runs.
find_daemon() {
	local daemon_pid
	look_for_daemon "$1"
	[ -z "$daemon_pid" ] || printf '%s\n' "$daemon_pid"
}

# ------------------------------------------------------------------------
# The level, once corvelle has ended

# boot_seconds: the seconds since the boot, whole, from the kernel's clock that
# no setting of the date moves; the shell's own read.
boot_seconds() {
	local up=0
	read -r up _ </proc/uptime 2>/dev/null
	printf '%s\n' "${up%%.*}"
}

# give_back STATUS SECONDS: once corvelle has ended with STATUS after
# SECONDS, the guard gives battery/capacity the gauge's own whole percent
# (bms/capacity, else real_capacity; never a 0 the gauge does not say), in
# one write: no figure written there can clear a charger driver's override
# safely, and a negative one shuts an unplugged phone down on some.
# A daemon that ended at its start, or whose first write failed (3 or 4
# within its first cycle), wrote nothing, and nothing is written for it.
# Sets level_after (kept; unchanged while battery/capacity refuses the
# write, which keep_level tries again; frozen where the phone has neither
# file and corvelle's last figure stays; or not_written), level_shown, what
# battery/capacity reads then, and level_from, the file its level comes
# from (for kept and unchanged).
give_back() {
	local given
	given=$("$MODDIR/guard" give-back "$1" "$2" 2>/dev/null) || given='unchanged -'
	level_after=${given%% *} level_from=${given#* }
	[ "$level_from" != - ] || level_from=''
	level_shown=$(first_line "$CORVELLE_CAPACITY")
}

# keep_level [watch]: the guard keeps battery/capacity in step with the gauge's own
# whole percent every five seconds, its 0 included, as without corvelle,
# and writes again while the write is refused. It goes on while
# service.sh, run again, waits or refuses, and while the state file is
# removed (the state is written again), and ends once the module runs
# corvelle again (the state says running). It gives way to a copy started
# by hand: while one runs it writes nothing, with the state, the list and
# the log saying so; once the copy has ended, it keeps the level again.
# With watch, where the module's corvelle did not start, it writes nothing
# until a copy started by hand has run and ended, and ends at once when
# another start writes the state. Each round the guard starts no process.
# Its lines go into the log of the moment; this shell words them, and
# keeping_state writes the state again (stopped_state, from run_corvelle's
# figures: status, said, stopped_at, level_after, level_shown, level_from;
# the caller's own where corvelle did not start).
keep_level() {
	"$MODDIR/guard" keep "${1:-$level_after}" 2>/dev/null | kept_events
}

# kept_events: keep_level's lines from the guard, on the input, each
# worded and recorded as it comes, until the guard ends.
kept_events() {
	local event what
	while read -r event what; do
		case $event in
		kept)
			level_after=kept level_from=$what level_shown=$(first_line "$CORVELLE_CAPACITY")
			keeping_state
			log_line level "$level_after" "$(as_percent "$CORVELLE_CAPACITY" "$level_shown")" >>"$CORVELLE_LOG"
			set_status
			;;
		copy_runs | copy_ended) copy_says "$event" "$what" ;;
		state_gone)
			mkdir -p "$CORVELLE_DATA"
			keeping_state
			log_line state_gone >>"$CORVELLE_LOG"
			set_status
			;;
		not_kept) log_line not_kept >>"$CORVELLE_LOG" ;;
		manager)
			marked "$what"
			keeping_state
			set_status
			;;
		esac
	done
}

# keeping_state: the state the keeping writes again; a caller where
# corvelle did not start defines its own.
keeping_state() { stopped_state; }

# stopped_state [COPY]: the state of a corvelle that has stopped, from
# run_corvelle's figures, with COPY, the pid of a copy started by hand
# that the keeping gives way to.
stopped_state() {
	write_state state=stopped "exit_status=$status" "when=$stopped_at" "source=$source" "said=$said" \
		"level_after=$level_after" "level_shown=$level_shown" "level_from=$level_from" "copy=${1:-}" \
		"manager=$manager"
}

# marked none|disable|remove: the root manager's marks on the module, as
# the guard found them: manager holds the mark (empty for none), and the
# log says that the module goes on until the reboot, or that the mark was
# taken back.
manager=''
marked() {
	[ "$1" != "${manager:-none}" ] || return 0
	manager=$1
	[ "$manager" != none ] || manager=''
	log_line manager "$1" >>"$CORVELLE_LOG"
}

# copy_says copy_runs|copy_ended PID: a copy started by hand, PID, runs
# beside the keeping, or has ended: the log says so, and the state (still
# stopped, with copy while it runs) and the list with it. The state is
# left alone once the module has started corvelle again.
copy_says() {
	local copy=''
	# The copy that a wait gave way to is in the log already.
	[ "$1 $2" = "copy_runs ${copy_told:-}" ] || log_line "$1" "$2" >>"$CORVELLE_LOG"
	read_state
	[ "$st_state" = stopped ] || return 0
	[ "$1" != copy_runs ] || copy=$2
	stopped_state "$copy"
	set_status
}

# ------------------------------------------------------------------------
# The full-charge hold

# hold_state: sets hold, on or off (off while the marker exists), and
# positive, "positive" where the installer saw the charging current read
# positive, so that the hold cannot hold 99, and empty otherwise.
hold_state() {
	if [ -e "$CORVELLE_MARKER" ]; then hold=off; else hold=on; fi
	positive=''
	[ ! -e "$CORVELLE_POSITIVE" ] || positive=positive
}

# ------------------------------------------------------------------------
# The module list
# The root manager shows module.prop's description: the state, the hold's
# note in its own 【…】 where it has one, then the fixed text, in the
# phone's own language, so that the whole fits the managers' cards.

# list_language: zh or en, the phone's own language (persist.sys.locale,
# else ro.product.locale), or both where neither says.
list_language() {
	local locale=''
	if [ -x "$CORVELLE_GETPROP" ]; then
		locale=$("$CORVELLE_GETPROP" persist.sys.locale 2>/dev/null)
		[ -n "$locale" ] || locale=$("$CORVELLE_GETPROP" ro.product.locale 2>/dev/null)
	fi
	case $locale in
	'') echo both ;;
	zh*) echo zh ;;
	*) echo en ;;
	esac
}

# in_language ZH EN [BETWEEN]: the text in $language, list_language's
# answer, or both, BETWEEN them (" / " unless given).
in_language() {
	case $language in
	zh) printf '%s\n' "$1" ;;
	en) printf '%s\n' "$2" ;;
	*) printf '%s\n' "$1${3- / }$2" ;;
	esac
}

# list_state [installed]: read_report, and list_words' short state of it in
# list_zh/en (installed: as the installer leaves it; also where there is
# no state). A copy started by hand is named while the keeping watches it
# (the state's copy), which rewrites the list once it ends, or while the
# state still says running; otherwise nothing would once it ended, and the
# list says what is on record.
list_state() {
	read_report
	if [ -n "${1:-}" ] || [ -z "$st_state" ]; then
		list_words installed
	elif [ -n "$by_hand" ] && [ -z "$st_copy" ] && [ "$st_state" != running ]; then
		list_words "$st_state" "$st_source" "$st_level_after" "$st_exit_status" "$st_found"
	else
		list_words "$state" "$source" "$level_after" "$exit_status" "$st_found" "$by_hand"
	fi
}

# list_text [installed]: the module list's description, from list_state.
list_text() {
	local language kind note=''
	language=$(list_language)
	list_state "$@"
	# The hold's note: off while it is, else where it cannot work.
	kind=$positive
	[ "$hold" = on ] || kind=off
	[ -z "$kind" ] || note=$(list_note_words "$kind" && in_language "$list_note_zh" "$list_note_en")
	# What the action button does: it switches the hold, which is no
	# advice where the hold cannot work.
	about_words
	[ "$kind" != positive ] || about_zh='' about_en=''
	printf '%s\n' "【$(in_language "$list_zh" "$list_en")】${note:+【$note】}${about_zh:+ $(in_language "$about_zh" "$about_en" " ")}"
}

# set_status [installed]: module.prop's description becomes list_text's. The
# rest of module.prop is copied byte for byte; the new file replaces the
# old one in one rename.
set_status() {
	local prop="$MODDIR/module.prop" tmp line text
	[ -f "$prop" ] || return 0
	tmp=$prop.new.$$
	text=$(list_text "$@")
	if while IFS= read -r line || [ -n "$line" ]; do
		case $line in
		description=*) printf 'description=%s\n' "$text" ;;
		*) printf '%s\n' "$line" ;;
		esac
	done <"$prop" >"$tmp" && mv -f "$tmp" "$prop"; then
		return 0
	fi
	rm -f "$tmp"
}

# ------------------------------------------------------------------------
# The report

# read_report: how corvelle stands, each figure in a variable of its own,
# with the sentences of words.sh that lay it out (each of
# CORVELLE_SENTENCES, empty where it has nothing to say): state (running,
# waiting, stopped or not_started) and state_zh/en; headline_zh/en, a
# notification's title, while it is stopped or not started; pid, since,
# source, choice_zh and choice_en while it runs; exit_status, why_zh/en
# and advice_zh/en while it does not, and waiting_zh/en while it waits;
# figures_zh/en, the figures behind the choice or the reason; level_after,
# level_shown and level_zh/en once it stopped (empty otherwise; where the
# figures refused the phone, level_zh/en says the level shown is the
# phone's own); said_zh/en, the daemon's own last line, once it stopped;
# real_file, real, real_percent (as people read it), real_number (the same
# as a bare number) and real_zh/en; shown, shown_percent (as people read
# it, empty unread) and shown_zh/en; status and status_zh; current (µA),
# current_ma, current_flow and flow_zh/en (as_current's, empty when it
# cannot be read), current_milliamps and current_microamps (the figures as
# the page shows them), and battery_zh/en and current_zh/en, their lines;
# hold (on or off) and hold_zh/en, positive where the installer saw the
# charging current read positive; hold_note_zh/en while corvelle does not
# run (empty while it does, or where it refused the phone); log_zh/en,
# where the log is, once it holds anything; by_hand where the corvelle that
# runs is a copy started by hand, refused where the figures refused the
# phone. A figure that cannot be read is "?".
# It only reads; stale says how it found the state file wrong, for
# put_right: other_boot (of an earlier boot), unrecorded (corvelle ended
# with the shell that waited for it), wait_ended (so did the wait).
read_report() {
	local running file followed reason_zh reason_en found boot_id kept_zh kept_en meanwhile
	stale='' refused=''
	read_state
	state=$st_state pid=$st_pid since=$st_since source=$st_source exit_status=$st_exit_status
	why_zh=$st_why_zh why_en=$st_why_en choice_zh=$st_choice_zh choice_en=$st_choice_en
	figures_zh=$st_figures_zh figures_en=$st_figures_en
	level_after=$st_level_after level_shown=$st_level_shown level_from=$st_level_from
	advice_zh='' advice_en='' level_zh='' level_en='' said_zh='' said_en='' headline_zh='' headline_en=''
	followed=$source
	by_hand=''
	running=$(find_daemon "$pid")
	# Started a moment ago, its shell not yet become corvelle: it runs.
	if [ -z "$running" ] && [ "$state" = running ] && [ -n "$pid" ] && is_waiter "$st_runner" &&
		[ "/proc/$pid/exe" -ef "/proc/$st_runner/exe" ]; then
		running=$pid
	fi
	if [ -n "$running" ]; then
		# A copy started by hand has no start of its own on record.
		[ "$state" = running ] && [ "$running" = "$pid" ] ||
			by_hand=yes since='' source='' choice_zh='' choice_en='' figures_zh='' figures_en=''
		state=running pid=$running exit_status='' why_zh='' why_en='' level_after='' level_shown='' level_from=''
	else
		pid=''
		this_boot
		case $state in
		running | stopped | not_started | waiting)
			if [ -n "$st_boot" ] && [ "$st_boot" != "$boot_id" ]; then
				# Of an earlier boot: service.sh did not run this one.
				state=not_started stale=other_boot exit_status='' level_after='' level_shown='' figures_zh='' figures_en=''
				not_this_boot_words other_boot
				why_zh=$not_this_boot_zh why_en=$not_this_boot_en
			fi
			;;
		esac
		case $state in
		running)
			if [ -n "$st_runner" ] && ! is_waiter "$st_runner"; then
				# Its shell ended with it, so nothing will log the end.
				state=stopped exit_status=- stale=unrecorded
			else
				# Ended a moment ago: its exit status is on its way.
				state=stopped exit_status="?"
			fi
			;;
		waiting)
			if [ -n "$st_waiter" ] && ! is_waiter "$st_waiter"; then
				# The wait ended with the module's scripts: nothing looks again.
				state=not_started stale=wait_ended figures_zh='' figures_en=''
				not_this_boot_words wait_ended
				why_zh=$not_this_boot_zh why_en=$not_this_boot_en
			fi
			;;
		stopped | not_started) ;;
		*)
			state=not_started
			installed_words
			why_zh=$installed_zh why_en=$installed_en
			;;
		esac
		[ "$state" != stopped ] || exit_words "$exit_status"
		# Refused by the figures (a finding on record): no file of this
		# phone's can serve.
		[ "$st_state" != not_started ] || [ "$state" != not_started ] || [ -n "$stale" ] || [ -z "$st_found" ] || refused=yes
		[ -z "$refused" ] || cannot_serve_words
		# What became of the level is known once the stop is on record.
		[ "$exit_status" = "?" ] || [ "$state" != stopped ] ||
			level_words "$level_after" "$(as_percent "$CORVELLE_CAPACITY" "$level_shown")"
		[ "$state" != stopped ] || [ -z "$st_said" ] || said_words "$st_said" "$why_en"
		since='' source='' choice_zh='' choice_en=''
		[ "$state" != stopped ] || figures_zh='' figures_en=''
		headline_words "$state"
	fi
	state_words
	waiting_zh='' waiting_en=''
	[ "$state" != waiting ] || waiting_words
	[ -z "$choice_zh" ] || choice_words "$choice_zh" "$choice_en"

	# The real level from the file corvelle follows or followed, "?" when it
	# is gone; with none on record, from the file it would follow now; with
	# none of that either, the file as it reads, with no percentage, since
	# its scale was not confirmed.
	if [ -z "$followed" ]; then
		kept_zh=$figures_zh kept_en=$figures_en
		choose_source && followed=$source
		source='' figures_zh=$kept_zh figures_en=$kept_en
	fi
	real_file="?" real="?" real_percent="?"
	if [ -n "$followed" ]; then
		real_file=${followed#/sys/class/power_supply/}
		real=$(first_line "$followed")
		# A line that is no reading (an error code, no figure; as_percent
		# passes over more digits than any reading has) is no level.
		case $real in
		'' | *[!0-9]*) ;;
		*) real_percent=$(as_percent "$followed" "$real") ;;
		esac
		real_percent=${real_percent:-?}
	else
		for file in "$CORVELLE_RAW" "$CORVELLE_PERCENT"; do
			[ -e "$file" ] || continue
			real_file=${file#/sys/class/power_supply/}
			real=$(first_line "$file")
			break
		done
	fi
	real_number=${real_percent% %}
	# A line that is no reading: what the level shown does meanwhile. A
	# running corvelle shows the gauge's own level, where the phone has it,
	# and otherwise leaves the level shown as it was.
	meanwhile=''
	if [ "$real" != "?" ] && { ! size_of "$real" >/dev/null || [ "${real#-}" != "$real" ] || [ ${#real} -gt 9 ]; }; then
		meanwhile=stopped
		[ "$state" != running ] || meanwhile=stays
		[ "$state" != running ] || [ ! -e "$CORVELLE_GAUGE" ] || meanwhile=gauge
	fi
	real_words "$real_file" "$real" "$real_percent" "$meanwhile"
	shown=$(first_line "$CORVELLE_CAPACITY")
	shown_percent=$(as_percent "$CORVELLE_CAPACITY" "$shown")
	shown_words "$shown_percent"
	# A phone the figures refused: corvelle never wrote the level shown.
	[ -z "$refused" ] || level_words not_written "$shown_percent"
	status=$(first_line "$CORVELLE_STATUS")
	status_words "$status"
	current=$(first_line "$CORVELLE_CURRENT")
	as_current "$current" "$status"
	flow_words "$current_flow"
	current_figures "$current_ma" "$current"
	[ "$current" != "?" ] || current_microamps=''
	battery_words
	hold_state
	hold_words "$hold" "$positive"
	# While corvelle does not run, a switch takes effect once it does; on a
	# phone it refuses, it never will.
	hold_note_zh='' hold_note_en=''
	[ "$state" = running ] || [ -n "$refused" ] || hold_note_words
	log_zh='' log_en=''
	[ ! -s "$CORVELLE_LOG" ] || log_words
}

# put_right: after read_report, a state file that it found wrong (of an
# earlier boot, or a corvelle that ended with its scripts) is put right, and
# the module list with it, so that every surface says what read_report says.
put_right() {
	case $stale in
	other_boot | wait_ended) write_state state=not_started "when=$(now)" "why_zh=$why_zh" "why_en=$why_en" found= figures_zh= figures_en= ;;
	unrecorded) write_state state=stopped exit_status=- when= "source=$st_source" said= level_after= level_shown= level_from= ;;
	*) return 0 ;;
	esac
	set_status
}

# The sentences.
# shellcheck source-path=SCRIPTDIR source=words.sh
. "$MODDIR/words.sh"
