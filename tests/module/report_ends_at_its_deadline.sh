# shellcheck shell=bash
# A report that hangs (a driver's read that never returns, here a FIFO in
# place of battery/status) is ended at its deadline, with all it started:
# the follower and the switch say so on their errors and end with 124;
# the switch's own line comes first, within hold.sh's own deadline (its
# module list waits on the same read), with the hold as it now is and
# what ended it; nothing of theirs runs on. A follower ends
# within a second or two of --unfollow, in its pause or inside a report,
# and prints nothing more; --unfollow with another page's token leaves it
# alone.
new_root
status_file=$root/sys/class/power_supply/battery/status
data=$root/data/adb/corvelle
mkdir -p "$data"
# left: the processes still running the module's report.sh in the root.
left() {
	local p n=0
	for p in /proc/[0-9]*; do
		[ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && grep -q 'report\.sh' "$p/cmdline" 2>/dev/null && n=$((n + 1))
	done
	echo "$n"
}
none_left() { [ "$(left)" -eq 0 ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

rm -f "$status_file" && mkfifo "$status_file"
for command in "--encoded --follow --visit page-1" "--encoded --hold off"; do
	# shellcheck disable=SC2086 # the command's words
	on_phone report.sh $command >"$root/tmp/out" 2>"$root/tmp/err" &
	pid=$!
	wait_for "report.sh $command to end at its deadline" ended "$pid"
	status=0
	wait "$pid" || status=$?
	[ "$status" -eq 124 ] || fail "report.sh $command ended with $status: $(cat "$root/tmp/err")"
	[ "$(cat "$root/tmp/err")" = "$(words_of overdue overdue 6)" ] || fail "report.sh $command said: $(cat "$root/tmp/err")"
	wait_for "nothing of report.sh $command to run on" none_left
done
out=$(base64 -d <"$root/tmp/out")
expect_keys hold=off hold_status=124 state=
expect_match "$(report_key hold_said)" "$(words_of overdue overdue 6 switch | tail -n 1)" "what ended hold.sh"

# A report that takes three seconds: battery/status answers each read
# three seconds after it was asked. The feeder ends with the root, however
# the case ends (the runner's own trap removes the root).
( while [ -p "$status_file" ]; do sleep 3 && echo Discharging >"$status_file"; done ) 2>/dev/null &
feeder=$!
# lines_of: the follower's reports so far.
# The file is there before the follower starts, which may open it late.
lines_of() { wc -l <"$root/tmp/follow"; }
: >"$root/tmp/follow"
has_lines() { [ "$(lines_of)" -ge "$1" ]; }
on_phone report.sh --encoded --follow --visit page-2 >>"$root/tmp/follow" &
pid=$!
wait_for "the first report" has_lines 1
[ "$(on_phone report.sh --unfollow --visit page-1)" = unfollowed ] || fail "--unfollow of another page did not say it was done"
wait_for "the second report" has_lines 2
ended "$pid" && fail "--unfollow of another page ended this one's follower"
[ "$(on_phone report.sh --unfollow --visit page-2)" = unfollowed ] || fail "--unfollow did not say it was done"
told=$SECONDS
before=$(lines_of)
wait_for "the follower to end on --unfollow" ended "$pid"
[ $((SECONDS - told)) -le 3 ] || fail "the follower ended $((SECONDS - told)) s after --unfollow"
[ "$(lines_of)" -eq "$before" ] || fail "$(($(lines_of) - before)) reports after --unfollow"
wait_for "nothing of the follower to run on" none_left
kill "$feeder"
