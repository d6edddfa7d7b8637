#!/system/bin/sh
# How corvelle stands, as key=value lines, one figure per key, from
# read_report, with the sentences (the _zh and _en keys) that every surface
# lays out: the WebUI page reads these. It only reads, but for --hold and
# for a state it finds no longer true (put_right). A
# figure that cannot be read is "?"; a key with no value is left out; the
# log's last lines come last, one log= line each.
#
# The sentences come in the one order of CORVELLE_SENTENCES, which every
# surface keeps.
#
#   uptime= (the phone's /proc/uptime when the report began, in seconds)
#   state=running|waiting|stopped|not_started headline_zh= headline_en=
#   (stopped or not started: a notification's title) state_zh= state_en=
#   pid= since= source= choice_zh= choice_en= (running: why that file)
#   exit_status= (stopped) why_zh= why_en= (not running) waiting_zh=
#   waiting_en= (waiting: how it looks again) figures_zh= figures_en= (the
#   figures behind the choice or the reason) advice_zh= advice_en= (stopped
#   or refused: what to do)
#   level_after=kept|frozen|unchanged|not_written level_shown= level_from=
#   level_zh= level_en= (stopped: what became of battery/capacity; refused:
#   that it shows the phone's own) said_zh= said_en= (stopped: the daemon's
#   own last line)
#   real_file= real= real_percent= real_number= real_zh= real_en=
#   shown= shown_percent= shown_zh= shown_en= status= status_zh=
#   current= current_ma= current_flow=charging|discharging|not_charging|none
#   flow_zh= flow_en= current_milliamps= current_microamps= (the current
#   as people read it, when it can be: "250", "250 mA", "-250000 µA")
#   battery_zh= battery_en= current_zh= current_en= (their lines)
#   hold=on|off hold_zh= hold_en= hold_note_zh= hold_note_en= (the note
#   while corvelle does not run: the switch takes effect once it does)
#   log_zh= log_en= (where the log is, once it holds anything)
#   hold_status= hold_said= (--hold: hold.sh's exit status, and each line
#   it printed, its errors included)
#   error= (--encoded: each line the report's commands wrote as an error)
#   log=...
#
# report.sh --encoded prints the same lines base64-encoded, on one line,
# for the WebUI page: what a root manager's bridge does to a command's
# output on its way to the page (percent-decoding a javascript: URL,
# quoting, joining lines) cannot change those characters, so every text
# arrives byte for byte. Its errors go in it too, as error= lines: nothing
# of the report's reaches the page outside base64.
#
# report.sh [--encoded] --follow [--visit TOKEN] prints a report at once
# and then every FOLLOW_EVERY seconds, FOLLOW_TIMES in all, and ends
# sooner when nobody reads it any more: the page's one command for a
# visit, in place of a root shell a report. No root manager ever tells a
# command that its page has gone, so the page's follower (--encoded
# --follow) is one on the phone: it claims CORVELLE_FOLLOWER as it starts,
# with the page's TOKEN, and looks at the claim every second, its pauses
# and its reports included, and before it prints each report: it ends
# within a second once another has claimed it or --unfollow has given it
# up, and prints nothing after that.
#
# Every report but the person's own one-off is read within REPORT_LIMIT
# seconds: it runs in a process group of its own (report.sh --part), which
# is ended whole at that deadline (a driver's read that hangs, say), and
# the command then says so on its errors and ends with status 124. A
# switch's hold.sh, which updates the module list from a report of its
# own, has the same deadline.
#
# report.sh --unfollow [--visit TOKEN]: the page is hidden or gone. The
# follower it started with TOKEN ends within a second (with no TOKEN,
# whichever follower holds the claim); one that another page started is
# left alone. "unfollowed" says that it is done.
#
# report.sh [--encoded] --hold on|off switches the hold with hold.sh,
# prints at once what that did (uptime, hold_status, hold_said and the
# hold as it now is, a line of base64 of their own with --encoded), and
# then reports, that report read after the switch.

# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# shellcheck disable=SC2317 # lines and switched run through encode
MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"
FOLLOW_EVERY=5
FOLLOW_TIMES=120
REPORT_LIMIT=6
CORVELLE_FOLLOWER=$CORVELLE_DATA/follower
# The line that ends a --part's report, with how it ended: ok, or gone
# (the claim was lost) or overdue (the deadline passed) from its watch.
PART_END=corvelle_part_end

# key NAME VALUE: one line, when there is a value.
key() {
	[ -z "$2" ] || printf '%s=%s\n' "$1" "$2"
}

# lines: the report, one key=value line per figure.
lines() {
	local uptime said name
	# shellcheck disable=SC2034 # the loop below reads every key by name
	read -r uptime said </proc/uptime || uptime=''
	read_report
	# A state it found wrong is put right, for the module list too.
	put_right 2>/dev/null || true
	# The sentences in their one order (CORVELLE_SENTENCES), each after
	# the figures it tells of.
	for name in uptime state headline_zh headline_en state_zh state_en pid since source choice_zh choice_en \
		exit_status why_zh why_en waiting_zh waiting_en figures_zh figures_en advice_zh advice_en \
		level_after level_shown level_from level_zh level_en said_zh said_en \
		real_file real real_percent real_number real_zh real_en shown shown_percent shown_zh shown_en \
		status status_zh current current_ma current_flow flow_zh flow_en current_milliamps current_microamps \
		battery_zh battery_en current_zh current_en hold hold_zh hold_en hold_note_zh hold_note_en log_zh log_en; do
		eval "key $name \"\$$name\""
	done
	if [ -r "$CORVELLE_LOG" ]; then
		tail -n 6 "$CORVELLE_LOG" | while IFS= read -r line || [ -n "$line" ]; do
			printf 'log=%s\n' "$line"
		done
	fi
}

# encode COMMAND...: the command's lines, plain or, with --encoded, in
# base64 on one line, its errors in it as error= lines; it fails when
# nobody reads it.
encode() {
	if [ -n "$encoded" ]; then
		{ "$@" 2>&1 1>&3 3>&- | while IFS= read -r said || [ -n "$said" ]; do
			key error "$said"
		done; } 3>&1 | base64 -w 0
		echo
	else
		"$@"
	fi
}

# switched: what the switch did, read at once after it: hold.sh's status
# and each line it printed, its errors included, and the hold as it now is.
switched() {
	local uptime rest said
	read -r uptime rest </proc/uptime || uptime=''
	key uptime "$uptime"
	key hold_status "$hold_status"
	printf '%s\n' "$hold_said" | while IFS= read -r said; do
		key hold_said "$said"
	done
	hold_state
	hold_words "$hold" "$positive"
	key hold "$hold"
	key hold_zh "$hold_zh"
	key hold_en "$hold_en"
}

# since_boot: the centiseconds since the boot, in centis.
since_boot() {
	local up rest
	read -r up rest </proc/uptime || up=0.0
	centis=${up%.*}${up#*.}
	centis=${centis#"${centis%%[!0]*}"}
	centis=${centis:-0}
}

# leader: this shell leads a process group of its own, as --part runs
# under setsid, so that kill 0 ends nothing but the part.
leader() {
	local stat
	{ read -r stat </proc/$$/stat; } 2>/dev/null || return 1
	# After the name, in brackets: state, parent, process group.
	stat=${stat##*) }
	# shellcheck disable=SC2086 # its fields, split
	set -- $stat
	[ "${3:-}" = "$$" ]
}

# part [CLAIM]: one report as a follower's or a switch's part (--part): in
# a process group of its own, with a watch that ends the group at
# REPORT_LIMIT, or within a second once CLAIM is no longer the follower's
# claim; its last line is PART_END and how it ended.
part() {
	local deadline
	if leader; then
		since_boot
		deadline=$((centis + REPORT_LIMIT * 100))
		(
			while :; do
				sleep 1
				if [ -n "$1" ] && ! mine "$1"; then
					echo "$PART_END gone"
					break
				fi
				since_boot
				if [ "$centis" -ge "$deadline" ]; then
					echo "$PART_END overdue"
					break
				fi
			done
			kill -9 0
		) &
	fi
	encode lines
	echo "$PART_END ok"
	! leader || kill -9 0
}

# bounded: one report through a --part of report.sh's in a process group
# of its own, whose lines it prints once it has them all, and none when
# the claim was lost meanwhile; part_end says how it ended (ok, gone,
# overdue). Where no group of its own can be had (no setsid, nowhere for
# the pipe), the report is read here, with no deadline.
bounded() {
	local pipe=$CORVELLE_DATA/part.$$ line answer='' job
	part_end=ok
	if ! command -v setsid >/dev/null 2>&1 || ! { rm -f "$pipe" && mkfifo "$pipe"; } 2>/dev/null; then
		mine "$token" || { part_end=gone && return 0; }
		encode lines
		return
	fi
	setsid sh "$0" ${encoded:+--encoded} --part "$token" >"$pipe" &
	job=$!
	exec 4<"$pipe"
	rm -f "$pipe"
	part_end=overdue
	while IFS= read -r line <&4; do
		case $line in
		"$PART_END "*)
			part_end=${line#"$PART_END "}
			break
			;;
		esac
		answer=$answer$line$newline
	done
	exec 4<&-
	# What is left of the group, as its watch leaves it.
	kill -9 -"$job" 2>/dev/null
	wait "$job" 2>/dev/null
	mine "$token" || part_end=gone
	[ "$part_end" = ok ] || return 0
	printf '%s' "$answer"
}

# within SECONDS COMMAND...: the command in a process group of its own,
# ended whole once it has run SECONDS, and then with status 124 (where a
# kill would give 137); with the command's own status otherwise. With no
# setsid, it runs with no deadline.
within() {
	local job status limit="$1"
	shift
	command -v setsid >/dev/null 2>&1 || { "$@" && return 0 || return; }
	# shellcheck disable=SC2016 # the group's own shell expands them
	setsid sh -c '( sleep "$0"; kill -9 0 ) >/dev/null 2>&1 </dev/null & exec "$@"' "$limit" "$@" &
	job=$!
	status=0
	# (mksh would say "Killed" of it on the errors, which are hold.sh's.)
	wait "$job" 2>/dev/null || status=$?
	kill -9 -"$job" 2>/dev/null
	[ "$status" -ne 137 ] || status=124
	return "$status"
}

# overdue: a report that its deadline ended, said on the errors.
overdue() {
	overdue_words "$REPORT_LIMIT"
	printf '%s\n' "$overdue_zh" "$overdue_en" >&2
	exit 124
}

usage() {
	usage_words report.sh "[--encoded] [--follow | --hold on|off] | --unfollow"
	printf '%s\n' "$usage_zh" "$usage_en" >&2 && exit 2
}

# claim: this follower's token in CORVELLE_FOLLOWER, put there whole: the
# page's visit, this shell and when it began; the token is empty where it
# cannot be written, and such a follower runs its course. mine [TOKEN]:
# the claim is still TOKEN's (this follower's, by default).
claim() {
	local up rest
	read -r up rest </proc/uptime || up=''
	token="${visit:--} $$ $up"
	if ! { mkdir -p "$CORVELLE_DATA" && printf '%s\n' "$token" >"$CORVELLE_FOLLOWER.$$" &&
		mv -f "$CORVELLE_FOLLOWER.$$" "$CORVELLE_FOLLOWER"; } 2>/dev/null; then
		rm -f "$CORVELLE_FOLLOWER.$$" 2>/dev/null
		token=''
	fi
}
mine() {
	local held want="${1-$token}"
	[ -n "$want" ] || return 0
	{ IFS= read -r held <"$CORVELLE_FOLLOWER"; } 2>/dev/null && [ "$held" = "$want" ]
}

# unfollow: the claim given up, when it is the visit's, or any with no
# visit given.
unfollow() {
	local held
	if [ -n "$visit" ]; then
		{ IFS= read -r held <"$CORVELLE_FOLLOWER"; } 2>/dev/null || held=''
		[ "${held%% *}" = "$visit" ] || { echo unfollowed && exit 0; }
	fi
	rm -f "$CORVELLE_FOLLOWER" 2>/dev/null
	[ ! -e "$CORVELLE_FOLLOWER" ] || exit 1
	echo unfollowed
	exit 0
}

newline='
'
encoded='' follow='' unfollow='' switch='' visit='' hold_status='' hold_said='' token=''
while [ $# -gt 0 ]; do
	case $1 in
	--encoded) encoded=yes ;;
	--follow) follow=yes ;;
	--unfollow) unfollow=yes ;;
	--visit)
		# A page's token: letters, digits and dashes, no more than 40.
		case ${2:-} in
		'' | *[!0-9A-Za-z-]*) usage ;;
		esac
		[ ${#2} -le 40 ] || usage
		visit=$2
		shift
		;;
	--hold)
		case ${2:-} in
		on | off) ;;
		*) usage ;;
		esac
		switch=$2
		shift
		;;
	--part)
		# report.sh's own: one report of a follower's or a switch's.
		[ $# -eq 2 ] || usage
		part "$2"
		exit 0
		;;
	*) usage ;;
	esac
	shift
done
if [ -n "$unfollow" ]; then
	[ -z "$encoded$follow$switch" ] || usage
	unfollow
fi
[ -z "$visit" ] || [ -n "$follow" ] || usage
[ -z "$follow" ] || [ -z "$switch" ] || usage
if [ -n "$switch" ]; then
	hold_said=$(within "$REPORT_LIMIT" sh "$MODDIR/hold.sh" "$switch" 2>&1)
	hold_status=$?
	if [ "$hold_status" -eq 124 ]; then
		overdue_words "$REPORT_LIMIT" switch
		hold_said="$hold_said$newline$overdue_zh$newline$overdue_en"
		hold_said=${hold_said#"$newline"}
	fi
	encode switched
	bounded
	[ "$part_end" != overdue ] || overdue
	exit 0
fi
if [ -z "$follow" ]; then
	encode lines
	exit 0
fi
[ -z "$encoded" ] || claim
times=0
while :; do
	bounded || break
	case $part_end in
	gone) break ;;
	overdue) overdue ;;
	esac
	times=$((times + 1))
	[ "$times" -lt "$FOLLOW_TIMES" ] || break
	# A blank line between plain reports; sleep is not told of a reader
	# gone. The claim is looked at every second of the pause.
	[ -n "$encoded" ] || echo || break
	waited=0
	while [ "$waited" -lt "$FOLLOW_EVERY" ]; do
		sleep 1
		mine || exit 0
		waited=$((waited + 1))
	done
done
exit 0
