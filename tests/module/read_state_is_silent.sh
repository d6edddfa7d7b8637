# shellcheck shell=bash
# With no state file yet, nothing that reads the state says anything on
# its standard error, in either shell.
new_root
errors=$(with_lib 'read_state &&
	echo "state=$st_state" >/dev/null' 2>&1 >/dev/null)
[ -z "$errors" ] || fail "read_state said: $errors"
errors=$(on_phone report.sh 2>&1 >/dev/null)
[ -z "$errors" ] || fail "report.sh said: $errors"
expect_match "$(on_phone report.sh)" "^state=not_started$" "the report with no state"
