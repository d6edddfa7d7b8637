# shellcheck shell=bash
# A second boot while corvelle runs starts no second copy and leaves the
# state and the log as they are.
new_root
boot
wait_for "the daemon to start" up
before=$(cat "$(prop_file)")
state=$(state_file)
boot
wait_for "the second boot to be refused" log_has "already running"
[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
expect_match "$(log)" "started on" "the running copy's log is kept"
[ "$(cat "$(prop_file)")" = "$before" ] || fail "the list changed: $(description)"
[ "$(state_file)" = "$state" ] || fail "the state changed: $(state_file)"
