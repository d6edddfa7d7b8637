# shellcheck shell=bash
# A copy started by hand is found by the scan of /proc, and the report
# gives its pid as a number.
new_root
copy_by_hand
report=$(on_phone report.sh)
expect_match "$report" "^state=running$" "the state"
expect_match "$report" "^pid=[1-9][0-9]*$" "the pid"
if grep -q '^since=' <<<"$report"; then fail "a start of its own for a copy by hand: $report"; fi
