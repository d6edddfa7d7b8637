# shellcheck shell=bash
# Without su, cmd as root; without cmd either, a log line and nothing
# else changes.
new_root
rm "$root/system/bin/su" "$root/system/bin/getprop"
boot
wait_for "the daemon to start" up
stop_daemon 10
wait_for "the notification" posted 1
expect_match "$(post_args 1 | sed -n 7p)" "^corvelle$" "the tag"
[ "$(cat "$root/tmp/cmd.1.uid")" = 0 ] || fail "not posted as root"
expect_match "$(log)" "${stamp}notification: /system/bin/su is missing; posting as root$" "su missing"
wait_for "the result to be logged" log_has "notification posted as root$"

rm "$root$standin_stop" "$root/system/bin/cmd"
boot
wait_for "the daemon to start again" up
stop_daemon 1
wait_for "the log line" log_has "notification not posted"
expect_match "$(log)" "${stamp}notification not posted: /system/bin/cmd is missing$" "cmd missing"
expect_listed
[ "$(log | grep -c "[0-9] notification")" -eq 2 ] || fail "not two log lines: $(log)"

# su there but failing, and cmd failing as root too.
cleanup
new_root
: >"$root/tmp/su-fails"
: >"$root/tmp/cmd-fails"
boot
wait_for "the daemon to start" up
stop_daemon 3
wait_for "the log line" log_has "notification not posted"
expect_match "$(log)" "${stamp}notification: /system/bin/su failed \(status 1\); posting as root$" "su failing"
expect_match "$(log)" "${stamp}notification not posted: /system/bin/cmd failed as root too \(status 1\)$" "cmd failing"
expect_listed
