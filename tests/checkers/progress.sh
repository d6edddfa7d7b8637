# shellcheck shell=bash
# The tools' line of progress, tools/lib/tool.sh's every, as tools/test,
# tools/measure, tools/vm-fetch and tools/vm-test use it: a line every
# interval while the work runs, the second and later as on time as the
# first, while any of its processes runs, and the wait over as soon as the
# last has ended.
# shellcheck source=tools/lib/tool.sh
. "$source_dir/tools/lib/tool.sh"
said() { echo "$EPOCHREALTIME" >>"$work/said"; }
# lines_while SECONDS...: the lines of progress, one a second, over work
# of a process for each SECONDS, and how long the wait took.
lines_while() {
	local began=$EPOCHREALTIME seconds pids=()
	: >"$work/said"
	for seconds in "$@"; do
		sleep "$seconds" &
		pids+=($!)
	done
	every 1 said "${pids[@]}"
	awk -v a="$began" -v b="$EPOCHREALTIME" -v lines="$(wc -l <"$work/said")" \
		'BEGIN { printf "%d lines in %.1f s\n", lines, b - a }'
}
# Four seconds and a half: a line at 1, 2, 3 and 4 s; a busy machine may
# lose one.
judged "four seconds of work" pass '^[2-4] lines in (4\.[5-9]|[56]\.[0-9]) s$' lines_while 4.5
judged "work shorter than the interval" pass '^0 lines in 0\.[5-9] s$' lines_while 0.5
# Two processes, the first ending early: the lines go on while the second
# runs, as tools/vm-test's two kernels boot side by side.
judged "two processes, the first ending early" pass '^[2-4] lines in (4\.[5-9]|[56]\.[0-9]) s$' lines_while 0.5 4.5
