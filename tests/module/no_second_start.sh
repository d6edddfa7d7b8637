# shellcheck shell=bash
# A second boot while corvelle runs starts no second copy and leaves the
# state and the log as they are.
new_root
boot
wait_for "the daemon to start" up
before=$(cat "$(prop_file)")
sleep 1
boot
wait_for "the second boot to be refused" log_has "already running"
[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
expect_match "$(log)" "started on" "the running copy's log is kept"
[ "$(cat "$(prop_file)")" = "$before" ] || fail "the state changed: $(description)"
