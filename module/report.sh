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
# report.sh [--encoded] --follow prints a report at once and then every
# FOLLOW_EVERY seconds, FOLLOW_TIMES in all, and ends sooner when nobody
# reads it any more: the page's one command for a visit, in place of a
# root shell a report. No root manager ever tells a command that its page
# has gone, so the page's follower (--encoded --follow) is one on the
# phone: it claims CORVELLE_FOLLOWER as it starts, and ends before its
# next report once another has claimed it or --unfollow has given it up.
#
# report.sh --unfollow: the page is hidden or gone. Its follower ends
# before its next report; "unfollowed" says that it is done.
#
# report.sh [--encoded] --hold on|off switches the hold with hold.sh and
# then reports, that report read after the switch.

# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"
FOLLOW_EVERY=5
FOLLOW_TIMES=120
CORVELLE_FOLLOWER=$CORVELLE_DATA/follower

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
	key hold_status "$hold_status"
	printf '%s\n' "$hold_said" | while IFS= read -r said; do
		key hold_said "$said"
	done
	if [ -r "$CORVELLE_LOG" ]; then
		tail -n 6 "$CORVELLE_LOG" | while IFS= read -r line || [ -n "$line" ]; do
			printf 'log=%s\n' "$line"
		done
	fi
}

# report: the report once, plain or encoded; it fails when nobody reads it.
report() {
	if [ -n "$encoded" ]; then
		{ lines 2>&1 1>&3 3>&- | while IFS= read -r said || [ -n "$said" ]; do
			key error "$said"
		done; } 3>&1 | base64 -w 0
		echo
	else
		lines
	fi
}

usage() {
	usage_words report.sh "[--encoded] [--follow | --hold on|off] | --unfollow"
	printf '%s\n' "$usage_zh" "$usage_en" >&2 && exit 2
}

# claim: this follower's token in CORVELLE_FOLLOWER, put there whole; the
# token is empty where it cannot be written, and such a follower runs its
# course. mine: the claim is still this follower's.
claim() {
	local up rest
	read -r up rest </proc/uptime || up=''
	token="$$ $up"
	if ! { mkdir -p "$CORVELLE_DATA" && printf '%s\n' "$token" >"$CORVELLE_FOLLOWER.$$" &&
		mv -f "$CORVELLE_FOLLOWER.$$" "$CORVELLE_FOLLOWER"; } 2>/dev/null; then
		rm -f "$CORVELLE_FOLLOWER.$$" 2>/dev/null
		token=''
	fi
}
mine() {
	local held
	[ -n "$token" ] || return 0
	{ IFS= read -r held <"$CORVELLE_FOLLOWER"; } 2>/dev/null && [ "$held" = "$token" ]
}

encoded='' follow='' hold_status='' hold_said='' token=''
while [ $# -gt 0 ]; do
	case $1 in
	--encoded) encoded=yes ;;
	--follow) follow=yes ;;
	--unfollow)
		[ $# -eq 1 ] || usage
		rm -f "$CORVELLE_FOLLOWER" 2>/dev/null
		[ ! -e "$CORVELLE_FOLLOWER" ] || exit 1
		echo unfollowed
		exit 0
		;;
	--hold)
		case ${2:-} in
		on | off) ;;
		*) usage ;;
		esac
		hold_said=$(sh "$MODDIR/hold.sh" "$2" 2>&1)
		hold_status=$?
		shift
		;;
	*) usage ;;
	esac
	shift
done
if [ -z "$follow" ]; then
	report
	exit 0
fi
[ -z "$encoded" ] || claim
times=0
while report; do
	times=$((times + 1))
	[ "$times" -lt "$FOLLOW_TIMES" ] || break
	# A blank line between plain reports; sleep is not told of a reader gone.
	[ -n "$encoded" ] || echo || break
	sleep "$FOLLOW_EVERY"
	mine || break
done
exit 0
