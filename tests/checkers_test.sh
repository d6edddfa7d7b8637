#!/usr/bin/env bash
# Runs one of the suite's own judges, tests/checkers/CASE.sh, on runs that
# must fail: the soak's checker on a short strace record of the daemon, the
# VM test's verdict on made-up consoles, picture-check on a CSV and an SVG
# that differ from what the daemon and the data give, the pause test's
# judge on records of wrong pauses, and the checks of the shipped
# executables on the wrong kind of executable. Each case also shows its
# judge the right input, which must pass, so that a judge that always says
# no is caught as well. A case has source_dir, work (a folder of its own),
# program (the daemon or the stand-in it judges with) and judged.
#
# Usage: checkers_test.sh CASE SOURCE_DIR [DAEMON | STANDIN]
set -euo pipefail
case=$1
source_dir=$2
# shellcheck disable=SC2034 # for the cases
program=${3:-}
cases=$source_dir/tests/checkers
# shellcheck source=tests/lib/fixture.sh
. "$source_dir/tests/lib/fixture.sh"
[ -f "$cases/$case.sh" ] || fail "no case $case in $cases"
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-checkers-XXXXXX")
trap 'rm -rf "$work"' EXIT

# judged NAME WANT_STATUS MESSAGE_REGEX COMMAND...: COMMAND passes (WANT_STATUS
# pass) or fails (fail) and says MESSAGE on its output or its errors.
judged() {
	local name=$1 want=$2 message=$3 said status=0
	shift 3
	said=$("$@" 2>&1) || status=$?
	case $want in
	pass) [ "$status" -eq 0 ] || fail "$name: judged wrong (status $status): $said" ;;
	fail) [ "$status" -ne 0 ] || fail "$name: passed, but must fail: $said" ;;
	esac
	expect_match "$said" "$message" "$name"
	echo "ok: $name"
}

# shellcheck disable=SC1090 # the case, found by its name
. "$cases/$case.sh"
