# shellcheck shell=sh
# shellcheck disable=SC3043 # local: busybox ash and mksh both have it
# Sourced by service.sh after lib.sh, whose now, first_line, as_percent,
# read_state, explain_exit and level_words it uses: tells the user on the phone itself when corvelle
# has stopped or did not start, with an Android notification under a fixed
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
CORVELLE_GETPROP=/system/bin/getprop
# The one command that posts: the title is the first line of its input and
# the text the rest. It is the same string every time.
# shellcheck disable=SC2016 # expanded by the posting shell, from its input
CORVELLE_POST='IFS= read -r title; text=$(cat); exec /system/bin/cmd notification post -S bigtext -t "$title" corvelle "$text"'

# Early in boot the notification service may not be up yet: wait for the
# boot to complete, two minutes at most, then post all the same. Without
# getprop there is no Android boot to wait for.
wait_for_boot() {
	local waited=0
	[ -x "$CORVELLE_GETPROP" ] || return 0
	while [ "$("$CORVELLE_GETPROP" sys.boot_completed 2>/dev/null)" != 1 ] && [ "$waited" -lt 120 ]; do
		sleep 1
		waited=$((waited + 1))
	done
}

# post_notification TITLE TEXT: as the shell user, else as root; logs how
# it went on standard output, which is the log.
post_notification() {
	local failed
	if [ ! -x "$CORVELLE_SU" ]; then
		printf '%s\n' "$(now) notification: $CORVELLE_SU is missing; posting as root"
	elif printf '%s\n%s\n' "$1" "$2" | timeout 5 "$CORVELLE_SU" -lp 2000 -c "$CORVELLE_POST" >/dev/null 2>&1; then
		printf '%s\n' "$(now) notification posted"
		return 0
	else
		failed=$?
		printf '%s\n' "$(now) notification: $CORVELLE_SU failed (status $failed); posting as root"
	fi
	if [ ! -x "$CORVELLE_CMD" ]; then
		printf '%s\n' "$(now) notification not posted: $CORVELLE_CMD is missing"
	elif printf '%s\n%s\n' "$1" "$2" | timeout 5 sh -c "$CORVELLE_POST" >/dev/null 2>&1; then
		printf '%s\n' "$(now) notification posted as root"
	else
		failed=$?
		printf '%s\n' "$(now) notification not posted: $CORVELLE_CMD failed as root too (status $failed)"
	fi
}

# real_level SOURCE: the real level in SOURCE now, in words, Chinese then
# English on two lines.
real_level() {
	local name figure percent
	name=${1#/sys/class/power_supply/}
	figure=$(first_line "$1")
	percent=$(as_percent "$1" "$figure")
	if [ "$figure" = "?" ]; then
		printf '%s\n%s\n' "无法读取 $name" "$name cannot be read"
	else
		printf '%s\n%s\n' "${percent:-$figure}（$name：$figure）" "${percent:-$figure} ($name: $figure)"
	fi
}

# shown_level: the level the system shows now, from battery/capacity.
shown_level() {
	local shown percent
	shown=$(first_line "$CORVELLE_CAPACITY")
	percent=$(as_percent "$CORVELLE_CAPACITY" "$shown")
	printf '%s\n' "${percent:-$shown}"
}

# notify_stopped: corvelle has stopped, as the state file says: its exit
# status, why, what became of the level shown, and the daemon's own line
# if it printed one.
notify_stopped() {
	# shellcheck disable=SC2034 # read_state sets them all; they stay this function's
	local state pid since source exit_status when said why_zh why_en choice_zh choice_en level_after level_shown level_from waiter \
		level_zh level_en real text
	wait_for_boot
	read_state
	explain_exit "$exit_status"
	level_words
	real=$(real_level "$source")
	text="退出状态 $exit_status（$why_zh）。$level_zh；此刻的实际电量：${real%%
*}。日志：$CORVELLE_LOG
Exit status $exit_status ($why_en). $(capitalized "$level_en"); the real level now: ${real#*
}. Log: $CORVELLE_LOG"
	[ -z "$said" ] || text="$text
corvelle: $said"
	post_notification "corvelle 已停止 / corvelle stopped" "$text"
}

# capitalized TEXT: TEXT with its first letter in upper case, to begin a sentence.
capitalized() {
	local first="${1%"${1#?}"}"
	printf '%s%s\n' "$(printf '%s' "$first" | tr '[:lower:]' '[:upper:]')" "${1#?}"
}

# notify_not_started: service.sh did not start corvelle, for the reason the
# state file holds.
notify_not_started() {
	# shellcheck disable=SC2034 # read_state sets them all; they stay this function's
	local state pid since source exit_status when said why_zh why_en choice_zh choice_en level_after level_shown level_from waiter shown
	wait_for_boot
	read_state
	shown=$(shown_level)
	post_notification "corvelle 未启动 / corvelle not started" "未启动：$why_zh。显示的电量（$shown）是系统自己的，corvelle 不会更新它。日志：$CORVELLE_LOG
Not started: $why_en. The level shown ($shown) is the system's own; corvelle does not update it. Log: $CORVELLE_LOG"
}
