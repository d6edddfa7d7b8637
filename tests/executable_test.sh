#!/usr/bin/env bash
# What the shipped executable is, read off its ELF headers: one case of
# tests/executable/CASE.sh, given the executable, its program headers
# (programs) and the case's own arguments.
#
# Usage: executable_test.sh static_musl EXECUTABLE
#        executable_test.sh stripped_size EXECUTABLE STRIP LIMIT_BYTES
#        executable_test.sh page_aligned EXECUTABLE PAGE_BYTES
set -euo pipefail
case=$1
executable=$2
shift 2
cases=$(dirname "$0")/executable
# shellcheck source=tests/lib/fixture.sh
. "$(dirname "$0")/lib/fixture.sh"
[ -f "$cases/$case.sh" ] || fail "no case $case in $cases"
[ -f "$executable" ] || fail "no $executable"
# shellcheck disable=SC2034 # for the cases
programs=$(readelf -lW "$executable")

# shellcheck disable=SC1090 # the case, found by its name
. "$cases/$case.sh"
