# shellcheck shell=bash
# The page's commands. report.sh --encoded --follow gives a report at
# once and then every five seconds, 120 in all, each a line of base64 of
# its own (the pauses skipped here), and ends soon after nobody reads it.
# A new follower of the page's, or --unfollow, ends the last one.
# --hold switches the hold, says at once what hold.sh said, its status
# and the hold as it now is, and then reports, a failure's errors inside
# the base64 too.
new_root
# decoded N: line N of $lines, decoded.
decoded() { base64 -d <<<"$(sed -n "${1}p" <<<"$lines")"; }

pauses=nanosleep,clock_nanosleep
tracer=(strace -f -qq -e "trace=$pauses" -e "inject=$pauses:retval=0" -o /dev/null)
lines=$(on_phone report.sh --encoded --follow)
tracer=()
[ "$(wc -l <<<"$lines")" -eq 120 ] || fail "$(wc -l <<<"$lines") reports, not 120"
expect_match "$lines" '^[A-Za-z0-9+/]+=*$' "base64 alone, a line each"
out=$(decoded 1)
expect_keys state=not_started hold=on
first=$(report_key uptime)
expect_match "$first" '^[0-9]+\.[0-9]+$' "the report's uptime"
out=$(decoded 120)
awk -v a="$first" -v b="$(report_key uptime)" 'BEGIN { exit !(b >= a) }' || fail "the last report's uptime is before the first's: $out"

# A reader gone ends it at its next report (by SIGPIPE, or on the error
# where the shell ignores that, as an app's may).
start=$SECONDS
on_phone report.sh --encoded --follow | head -n 1 >/dev/null || true
[ $((SECONDS - start)) -lt 30 ] || fail "it went on $((SECONDS - start)) s after its reader had gone"

# The page's follower is one on the phone, as no manager ever ends a
# command whose page has gone: a new one, or --unfollow for a page hidden
# or closed, ends the last before its next report. A person's own plain
# --follow takes no part.
lines_of() { wc -l 2>/dev/null <"$root/tmp/$1" || echo 0; }
# uptimes FILE: when each report in FILE began, for a failure's message.
uptimes() { while IFS= read -r line; do base64 -d <<<"$line" | sed -n 's/^uptime=//p'; done <"$root/tmp/$1" | tr '\n' ' '; }
has_lines() { [ "$(lines_of "$1")" -ge "$2" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
follower() { on_phone report.sh "$@" >"$root/tmp/${*: -1}.$n" 2>&1 & }
n=old
follower --encoded --follow
old=$!
wait_for "the first follower's report" has_lines --follow.old 1
n=new
follower --encoded --follow
new=$!
wait_for "the second follower's report" has_lines --follow.new 1
before=$(lines_of --follow.old)
wait_for "the first follower to give way" ended "$old"
[ "$(lines_of --follow.old)" -le $((before + 1)) ] ||
	fail "the first follower went on for $(($(lines_of --follow.old) - before)) reports: $(uptimes --follow.old), the second's $(uptimes --follow.new)"
n=hand
follower --follow
hand=$!
[ "$(on_phone report.sh --unfollow)" = unfollowed ] || fail "--unfollow did not say it was done"
read -r unfollowed _ <"/proc/uptime"
# One report may have been on its way as --unfollow ended, none after it.
before=$(lines_of --follow.new)
wait_for "the page's follower to end on --unfollow" ended "$new"
[ "$(lines_of --follow.new)" -le $((before + 1)) ] ||
	fail "the page's follower went on for $(($(lines_of --follow.new) - before)) reports after --unfollow at $unfollowed: $(uptimes --follow.new)"
# Nothing but reports, their ends included, on either stream.
for f in old new; do
	expect_match "$(cat "$root/tmp/--follow.$f")" '^[A-Za-z0-9+/]+=*$' "the $f follower's output, base64 alone"
done
reports_by_hand() { [ "$(grep -c '^uptime=' "$root/tmp/--follow.hand" 2>/dev/null)" -ge 2 ]; }
wait_for "a second report of the person's own follower" reports_by_hand
kill "$hand" 2>/dev/null || true

answer=$(on_phone report.sh --encoded --hold off)
[ "$(wc -l <<<"$answer")" -eq 2 ] || fail "not the switch's line and a report: $answer"
out=$(base64 -d <<<"$(sed -n 1p <<<"$answer")")
expect_keys hold=off hold_status=0 state=
expect_match "$(report_key uptime)" '^[0-9]+\.[0-9]+$' "the switch's uptime"
[ "$(report_key hold_said)" = "$(words_of hold hold off)" ] ||
	fail "not what hold.sh said: $out"
out=$(base64 -d <<<"$(sed -n 2p <<<"$answer")")
expect_keys hold=off state=not_started hold_status=
[ -e "$root/data/adb/corvelle/no_trickle" ] || fail "no marker"
# A switch that fails: its errors are in the switch's line, and the report
# still reads.
rm -rf "$root/data/adb/corvelle" && : >"$root/data/adb/corvelle"
said=$(on_phone report.sh --encoded --hold off 2>&1)
expect_match "$said" '^[A-Za-z0-9+/]+=*$' "a failed switch's errors in base64 alone"
[ "$(wc -l <<<"$said")" -eq 2 ] || fail "not the switch's line and a report: $said"
out=$(base64 -d <<<"$(sed -n 1p <<<"$said")")
expect_keys hold=on
expect_match "$(report_key hold_status)" '^[1-9][0-9]*$' "a failed switch's status"
expect_match "$(report_key hold_said)" 'corvelle' "a failed switch's errors"
out=$(base64 -d <<<"$(sed -n 2p <<<"$said")")
expect_keys state=not_started hold=on
# Anything else is refused, and switches nothing.
status=0
on_phone report.sh --hold maybe 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--hold maybe ended with status $status"
