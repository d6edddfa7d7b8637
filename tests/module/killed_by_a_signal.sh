# shellcheck shell=bash
# pkill corvelle: the daemon is really killed, and says nothing. Whatever
# the shell that waited for it says, the state, the list, the report and
# the notification hold only the daemon's own words, here none.
new_root
boot
wait_for "the daemon to start" up
kill -TERM "$(cat "$root$standin_running")"
wait_for "the notification" posted 1
expect_state "^【已停止：$when，退出状态 143（被信号 15 终止）"
grep -q '^said=$' <<<"$(state_file)" || fail "the daemon said something: $(state_file)"
text=$(post_args 1)
expect_match "$text" "^Exit status 143 \(ended by signal 15\)\." "the notification"
if grep -qi -e terminated -e '^corvelle:' <<<"$text"; then fail "words the daemon never said: $text"; fi
out=$(on_phone report.sh)
expect_match "$out" "^exit_status=143$" "the report"
expect_match "$out" "^why_en=ended by signal 15$" "the report's words"
