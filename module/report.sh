#!/system/bin/sh
# How corvelle stands, as key=value lines, one figure per key, from
# read_report: the WebUI page reads these. It only reads. A figure that
# cannot be read is "?"; the log's last lines come last, one log= line each.
#
#   state=running|waiting|stopped|not_started   pid= since= source= (running)
#   choice_zh= choice_en= (running: why that file, with the figures read)
#   exit_status= why_zh= why_en= (stopped; why_zh= why_en= also waiting,
#   not_started)
#   level_after=kept|frozen|unchanged|not_written level_shown= level_from=
#   (stopped: what became of battery/capacity, and the file it is kept at)
#   real_file= real= real_percent= shown= status= current= hold=on|off
#   current_ma= current_flow=charging|discharging|not_charging|none (the
#   current as people read it, its way from the battery's status, when it
#   can be)
#   log=...
#
# report.sh --encoded prints the same lines base64-encoded, on one line,
# for the WebUI page: what a root manager's bridge does to a command's
# output on its way to the page (percent-decoding a javascript: URL,
# quoting, joining lines) cannot change those characters, so every text
# arrives byte for byte.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"

# key NAME VALUE: one line, when there is a value.
key() {
	[ -z "$2" ] || printf '%s=%s\n' "$1" "$2"
}

# lines: the report, one key=value line per figure.
lines() {
	read_report
	key state "$state"
	key pid "$pid"
	key since "$since"
	key source "$source"
	key choice_zh "$choice_zh"
	key choice_en "$choice_en"
	key exit_status "$exit_status"
	key why_zh "$why_zh"
	key why_en "$why_en"
	key level_after "$level_after"
	key level_shown "$level_shown"
	key level_from "$level_from"
	key real_file "$real_file"
	key real "$real"
	key real_percent "$real_percent"
	key shown "$shown"
	key status "$status"
	key current "$current"
	key current_ma "$current_ma"
	key current_flow "$current_flow"
	key hold "$hold"
	if [ -r "$CORVELLE_LOG" ]; then
		tail -n 6 "$CORVELLE_LOG" | while IFS= read -r line || [ -n "$line" ]; do
			printf 'log=%s\n' "$line"
		done
	fi
}

if [ "${1:-}" = --encoded ]; then
	lines | base64 -w 0
	echo
else
	lines
fi
exit 0
