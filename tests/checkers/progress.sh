# shellcheck shell=bash
# The tools' line of progress, tools/lib/tool.sh's every, as tools/test,
# tools/measure, tools/vm-fetch and tools/vm-test use it: a line every
# interval while the work runs, the second and later as on time as the
# first, and the wait over as soon as the work is.
# shellcheck source=tools/lib/tool.sh
. "$source_dir/tools/lib/tool.sh"
said() { echo "$EPOCHREALTIME" >>"$work/said"; }
# lines_while SECONDS: the lines of progress, one a second, over work that
# takes SECONDS, and how long the wait took.
lines_while() {
	local began=$EPOCHREALTIME
	: >"$work/said"
	sleep "$1" &
	every 1 said $!
	awk -v a="$began" -v b="$EPOCHREALTIME" -v lines="$(wc -l <"$work/said")" \
		'BEGIN { printf "%d lines in %.1f s\n", lines, b - a }'
}
# Four seconds and a half: a line at 1, 2, 3 and 4 s; a busy machine may
# lose one.
judged "four seconds of work" pass '^[2-4] lines in (4\.[5-9]|[56]\.[0-9]) s$' lines_while 4.5
judged "work shorter than the interval" pass '^0 lines in 0\.[5-9] s$' lines_while 0.5
