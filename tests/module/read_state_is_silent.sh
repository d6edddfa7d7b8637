# shellcheck shell=bash
# With no state file yet, nothing that reads the state says anything on
# its standard error, in either shell.
new_root
errors=$(in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh && read_state &&
	echo "state=$state" >/dev/null' 2>&1 >/dev/null)
[ -z "$errors" ] || fail "read_state said: $errors"
errors=$(on_phone report.sh 2>&1 >/dev/null)
[ -z "$errors" ] || fail "report.sh said: $errors"
expect_match "$(on_phone report.sh)" "^state=not_started$" "the report with no state"
