#!/usr/bin/env bash
# Runs one of the daemon's paths that a plain fixture root cannot reach,
# tests/rare_paths/CASE.sh, in a fixture root of the daemon's own: strace
# makes a call fail, or a mount namespace of the test's own makes a file
# read-only. The case has root (the root's path), trace (strace's record,
# shown when it fails) and strace_pid (set it to have the traced daemon
# ended after it).
#
# Usage: rare_paths_test.sh CASE DAEMON SOURCE_DIR
set -euo pipefail
case=$1
daemon=$2
cases=$3/tests/rare_paths
# shellcheck source=tests/lib/fixture.sh
# shellcheck disable=SC1091
. "$3/tests/lib/fixture.sh"
[ -f "$cases/$case.sh" ] || fail "no case $case in $cases"

root=$(make_root "$daemon")
trace=$root.trace
strace_pid=
cleanup() {
	end_traced "$trace" "$strace_pid"
	remove_root "$root"
	rm -f "$trace"
}
trap cleanup EXIT
show_on_failure() {
	[ ! -s "$trace" ] || { echo "--- the calls:" && cat "$trace"; }
}
capacity=/sys/class/power_supply/battery/capacity

# shellcheck disable=SC1090 # the case, found by its name
. "$cases/$case.sh"
