#!/usr/bin/env bash
# The release, one case of tests/release/CASE.sh: the module zip built
# twice from the same source is the same bytes, its checksum, the update
# manifest, and the changelog's version. A case has source, version, zip,
# work (a folder of its own), and configure, pack and dates.
#
# Usage: release_test.sh CASE SOURCE_DIR VERSION [ZIP]
set -euo pipefail
case=$1
source=$2
version=$3
# shellcheck disable=SC2034 # for the cases
zip=${4:-}
cases=$source/tests/release
# shellcheck source=tests/lib/fixture.sh
. "$source/tests/lib/fixture.sh"
[ -f "$cases/$case.sh" ] || fail "no case $case in $cases"
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-release-XXXXXX")
trap 'rm -rf "$work"' EXIT

# configure DIR [OPTION...]: the phone build, configured in DIR.
configure() {
	local dir=$1
	shift
	cmake -S "$source" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/aarch64-linux-gnu.cmake" \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1
}
# pack DIR: builds the zip in a fresh DIR and prints its path.
pack() {
	configure "$1" || fail "cannot configure: $(cat "$work/configure.log")"
	cmake --build "$1" --target module >"$work/build.log" 2>&1 || fail "cannot build: $(cat "$work/build.log")"
	printf '%s\n' "$1/corvelle-$version.zip"
}
# dates ZIP: every entry's date and time, as zipinfo gives them in UTC.
dates() { TZ=UTC0 unzip -Z -T "$1" | awk '$1 ~ /^[-d]r/ { print $7 }' | sort -u; }

# shellcheck disable=SC1090 # the case, found by its name
. "$cases/$case.sh"
echo "ok: $case"
