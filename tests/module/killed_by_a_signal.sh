# shellcheck shell=bash
# pkill corvelle: the daemon is really killed, and says nothing. Whatever
# the shell that waited for it says, the state, the list, the report and
# the notification hold only the daemon's own words, here none.
new_root
boot
wait_for "the daemon to start" up
kill -TERM "$(cat "$root$standin_running")"
wait_for "the notification" posted 1
expect_listed
grep -q '^said=$' <<<"$(state_file)" || fail "the daemon said something: $(state_file)"
out=$(on_phone report.sh)
expect_keys exit_status=143 "why_en=$(words_of exit why 143 | sed -n 2p)"
text=$(post_args 1)
if grep -qi -e terminated -e 'corvelle 的原话' -e 'means: ' <<<"$text"; then fail "words the daemon never said: $text"; fi
