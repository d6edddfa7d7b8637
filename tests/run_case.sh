#!/usr/bin/env bash
# Runs one case of a folder of shell cases, tests/FOLDER/CASE.sh, after the
# folder's set-up, tests/FOLDER/setup.sh, which lays out what its cases
# share and says what the folder tests. A case is a file alone: CTest
# registers every .sh of a folder but setup.sh (tests/CMakeLists.txt).
#
# Each NAME=VALUE (NAME in lowercase) sets the variable NAME for the set-up
# and the case; CTest gives every case of a folder the same ones. A case or
# a set-up that needs some names them in a line "# needs: NAME..." (or
# NAME=VALUE, for that value): run without one, the case fails at once and
# says which, and CTest registers it only where they are given. Every case
# also has source_dir (the tree this runner lies in), case (its name) and
# work (a folder of its own), and the fixture library's vocabulary.
#
# However the case ends, end_case ends and removes what it leaves: a daemon
# under strace (strace_pid, with its record trace), the phone's fixture root
# (root) and work. A case that hangs fails on its own after ten minutes (the
# fixture library's watchdog), and ends the same way. A case that passes
# says "ok: CASE" last.
#
# Usage: tests/run_case.sh FOLDER CASE [NAME=VALUE...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/lib/fixture.sh
. "$source_dir/tests/lib/fixture.sh"
[ $# -ge 2 ] || fail "usage: tests/run_case.sh FOLDER CASE [NAME=VALUE...]"
folder=$1
case=$2
shift 2
cases=$source_dir/tests/$folder
case $folder/$case in
*/*/* | */setup | */ | /*) fail "no case $case in tests/$folder" ;;
esac
[ -f "$cases/setup.sh" ] || fail "no folder of cases tests/$folder"
[ -f "$cases/$case.sh" ] || fail "no case $case in tests/$folder"
for pair in "$@"; do
	name=${pair%%=*}
	case $name in
	source_dir | case | work | folder | cases | pair | name | need | needs) fail "$name is the runner's own" ;;
	esac
	[[ $pair = *=* && $name =~ ^[a-z][a-z0-9_]*$ ]] || fail "not NAME=VALUE with a lowercase NAME: $pair"
	printf -v "$name" '%s' "${pair#*=}"
done
read -ra needs <<<"$(sed -n 's/^# needs://p' "$cases/setup.sh" "$cases/$case.sh" | tr '\n' ' ')"
for need in "${needs[@]}"; do
	name=${need%%=*}
	if [ "$need" = "$name" ]; then
		[ -n "${!name:-}" ] || fail "$case needs $name=..., which is not given"
	else
		[ "${!name:-}" = "${need#*=}" ] || fail "$case needs $need, not $name=${!name:-}"
	fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-$folder-XXXXXX")
root=
trace=
strace_pid=
end_case() {
	end_watchdog
	end_traced "$trace" "$strace_pid"
	remove_root "$root"
	rm -rf "$work"
}
trap end_case EXIT

# shellcheck source=/dev/null # the folder's, found by its name
. "$cases/setup.sh"
# The set-up may source the fixture library again: the watchdog starts after it.
trap 'fail "the case ran longer than 600 seconds"' TERM
watchdog 600
# shellcheck source=/dev/null # the case, found by its name
. "$cases/$case.sh"
echo "ok: $case"
