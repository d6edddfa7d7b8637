#!/usr/bin/env bash
# Runs one case of the module's scripts, tests/module/CASE.sh, in the
# harness of tests/lib/harness.sh: the scripts of MODULE_DIR chrooted in a
# fixture root laid out like the phone, with stand-ins for the daemon and
# the platform's commands, under busybox sh or, with
# CORVELLE_ROOT_SHELL=android, Android's own userland. The zip's case
# takes the zip and its version.
#
# Usage: module_test.sh MODULE_DIR CASE [ZIP VERSION]
set -euo pipefail
module=$1
case=$2
# shellcheck disable=SC2034 # for the zip's case
zip=${3:-}
# shellcheck disable=SC2034 # for the zip's case
version=${4:-}
cases=$(dirname "$0")/module
[ -f "$cases/$case.sh" ] || { echo "FAIL: no case $case in $cases" >&2 && exit 1; }

# shellcheck source=tests/lib/harness.sh
. "$(dirname "$0")/lib/harness.sh"
root=
end() {
	end_watchdog
	cleanup
}
trap end EXIT
# A case that hangs fails on its own, with its root removed.
case_limit=600
trap 'fail "the case ran longer than $case_limit seconds"' TERM
watchdog "$case_limit"

# shellcheck disable=SC1090 # the case, found by its name
. "$cases/$case.sh"
echo "ok: $case"
