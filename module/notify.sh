# shellcheck shell=sh
# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# shellcheck disable=SC2154 # read_report and words.sh set what it lays out
# Sourced by service.sh after lib.sh, whose now and read_report it uses,
# with words.sh's sentences: tells the user on the phone itself when
# corvelle has stopped or did not start, with an Android notification under a fixed
# tag, so that a later one replaces an earlier one. It is posted as the
# shell user, whose `cmd notification post` does the work, or failing that
# as root, each try bounded in time; a notification that cannot be posted
# costs one log line and changes nothing else.
#
# The texts reach the posting shell on its standard input, never inside its
# command line: what is read from files (the battery's figures, the
# daemon's line) is never read as shell code.

CORVELLE_SU=/system/bin/su
CORVELLE_CMD=/system/bin/cmd
# The one command that posts: the title is the first line of its input and
# the text the rest. It is the same string every time.
# shellcheck disable=SC2016 # expanded by the posting shell, from its input
CORVELLE_POST='IFS= read -r title; text=$(cat); exec /system/bin/cmd notification post -S bigtext -t "$title" corvelle "$text"'

# Early in boot the notification service may not be up yet: wait for the
# boot to complete, two minutes at most, then post all the same. Without
# getprop there is no Android boot to wait for.
wait_for_boot() {
	local waited=0
	while ! boot_completed && [ "$waited" -lt 120 ]; do
		sleep 1
		waited=$((waited + 1))
	done
}

# post_notification TITLE TEXT: as the shell user, else as root; logs how
# it went on standard output, which is the log.
post_notification() {
	local failed
	if [ ! -x "$CORVELLE_SU" ]; then
		log_line no_su "$CORVELLE_SU"
	elif printf '%s\n%s\n' "$1" "$2" | timeout 5 "$CORVELLE_SU" -lp 2000 -c "$CORVELLE_POST" >/dev/null 2>&1; then
		log_line posted
		return 0
	else
		failed=$?
		log_line su_failed "$CORVELLE_SU" "$failed"
	fi
	if [ ! -x "$CORVELLE_CMD" ]; then
		log_line no_cmd "$CORVELLE_CMD"
	elif printf '%s\n%s\n' "$1" "$2" | timeout 5 sh -c "$CORVELLE_POST" >/dev/null 2>&1; then
		log_line posted_as_root
	else
		failed=$?
		log_line cmd_failed "$CORVELLE_CMD" "$failed"
	fi
}

# notify WHAT FIRST_ZH FIRST_EN LINE...: the notification of WHAT (stopped
# or not_started): its title, what happened, and its first line, what the
# phone shows now (FIRST_ZH, FIRST_EN), in the phone's language; then each
# LINE given, the Chinese ones first, one language a line.
notify() {
	local language title first
	# shellcheck disable=SC2034 # in_language reads it
	language=$(list_language)
	headline_words "$1"
	title=$(in_language "$headline_zh" "$headline_en")
	first=$(in_language "$2" "$3")
	shift 3
	post_notification "$title" "$first
$(printf '%s\n' "$@" | sed '/^$/d')"
}

# notify_stopped: corvelle has stopped, as the report says: what became of
# the level shown first, then why, what to do, the real level now, and the
# daemon's own line if it printed one.
notify_stopped() {
	wait_for_boot
	read_report
	log_words
	said_zh='' said_en=''
	[ -z "$st_said" ] || said_words "$st_said" "$why_en"
	notify stopped "$level_zh" "$level_en" "$state_zh" "$advice_zh" "$real_zh" "$said_zh" "$log_zh" \
		"$state_en" "$advice_en" "$real_en" "$said_en" "$log_en"
}

# notify_not_started: service.sh did not start corvelle, for the reason the
# state file holds; the level shown is the phone's own.
notify_not_started() {
	wait_for_boot
	read_report
	log_words
	level_words not_written "$shown"
	notice_words
	notify not_started "$notice_zh" "$notice_en" "$state_zh" "$advice_zh" "$figures_zh" "$level_zh" "$log_zh" \
		"$state_en" "$advice_en" "$figures_en" "$level_en" "$log_en"
}
