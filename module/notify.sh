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

# sentences LANGUAGE: the notification's text in LANGUAGE (zh or en), a
# sentence a line, in the report's one order: the report's sentences but
# its title and those of the battery and the hold, which tell of no stop.
sentences() {
	local name text printed=''
	# What the phone shows now comes first: it is the line a collapsed
	# notification shows, and it holds no exit status.
	for name in level $CORVELLE_SENTENCES; do
		case $name in headline | shown | battery | current | hold | hold_note) continue ;; esac
		case " $printed " in *" $name "*) continue ;; esac
		printed="$printed $name"
		eval "text=\$${name}_$1"
		[ -z "$text" ] || printf '%s\n' "$text"
	done
}

# notify: the notification of how corvelle stands, as read_report says,
# once it has stopped or did not start: the report's title, in the phone's
# language, then its sentences, those of the phone's language first (the
# Chinese ones where it names none), then the others.
notify() {
	local language title first=zh second=en
	wait_for_boot
	read_report
	# shellcheck disable=SC2034 # in_language reads it
	language=$(list_language)
	[ -n "$headline_zh" ] || return 0
	title=$(in_language "$headline_zh" "$headline_en")
	[ "$language" != en ] || first=en second=zh
	post_notification "$title" "$(sentences "$first" && sentences "$second")"
}
