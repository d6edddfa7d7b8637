#!/usr/bin/env bash
# The release: the module zip built twice from the same source is the same
# bytes, its checksum, the update manifest, and the changelog's version.
#
# Usage: release_test.sh CASE SOURCE_DIR VERSION [ZIP]
set -euo pipefail
case=$1
source=$2
version=$3
zip=${4:-}

fail() {
	echo "FAIL: $case: $*" >&2
	exit 1
}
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

case $case in
reproducible)
	first=$(pack "$work/one")
	sleep 2 # a zip's times have two-second steps
	second=$(pack "$work/a/folder/of/another/length")
	cmp "$first" "$second" || fail "two builds of the same source differ"
	# Dated from the last commit (to its even second), whenever it was built.
	if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
		want=$(TZ=UTC0 date -d "@$((epoch / 2 * 2))" +%Y%m%d.%H%M%S)
		[ "$(dates "$first")" = "$want" ] || fail "entries dated $(dates "$first"), not $want"
	fi
	# SOURCE_DATE_EPOCH, when given, dates every entry.
	third=$(SOURCE_DATE_EPOCH=1700000001 pack "$work/three")
	[ "$(dates "$third")" = 20231114.221320 ] || fail "SOURCE_DATE_EPOCH ignored: $(dates "$third")"
	;;
checksum)
	[ -f "$zip.sha256" ] || fail "no $zip.sha256"
	(cd "$(dirname "$zip")" && sha256sum --quiet -c "$(basename "$zip").sha256") ||
		fail "the checksum does not match"
	[ "$(wc -l <"$zip.sha256")" -eq 1 ] || fail "more than the one line"
	# As a user checks it: the two files downloaded into a folder of their
	# own, on a machine that never had the folder they were built in.
	built=$(pack "$work/build")
	mkdir "$work/downloads"
	cp "$built" "$built.sha256" "$work/downloads/"
	rm -rf "$work/build"
	(cd "$work/downloads" && sha256sum --quiet -c "$(basename "$built").sha256") ||
		fail "the checksum does not hold beside the zip: $(cat "$work/downloads/$(basename "$built").sha256")"
	;;
update_manifest)
	dir=$work/build
	configure "$dir" -DCORVELLE_UPDATE_URL=https://example.org/releases/corvelle/ || fail "configure"
	prop=$(cat "$dir/module/module.prop")
	[ "$(printf '%s\n' "$prop" | tail -n 1)" = "updateJson=https://example.org/releases/corvelle/update.json" ] ||
		fail "module.prop ends: $(printf '%s\n' "$prop" | tail -n 1)"
	want='{
  "version": "v'$version'",
  "versionCode": '$(printf '%s\n' "$prop" | sed -n 's/^versionCode=//p')',
  "zipUrl": "https://example.org/releases/corvelle/corvelle-'$version'.zip",
  "changelog": "https://example.org/releases/corvelle/CHANGELOG.md"
}'
	[ "$(cat "$dir/update.json")" = "$want" ] || fail "update.json: $(cat "$dir/update.json")"
	# Without the address: neither the line nor the manifest.
	configure "$dir" -DCORVELLE_UPDATE_URL= || fail "configure"
	if grep -q '^updateJson=' "$dir/module/module.prop"; then fail "updateJson stayed"; fi
	[ ! -e "$dir/update.json" ] || fail "update.json stayed"
	tail -n 1 "$dir/module/module.prop" | grep -q '^description=' ||
		fail "module.prop does not end with its description"
	# Only https: the manager installs what it downloads from there.
	for bad in http://example.org/corvelle 'https://example.org/a b' 'https://example.org/"x'; do
		if configure "$work/bad" "-DCORVELLE_UPDATE_URL=$bad"; then fail "accepted $bad"; fi
		grep -q 'must be an https address' "$work/configure.log" || fail "no reason given for $bad"
	done
	;;
changelog)
	log=$source/CHANGELOG.md
	[ -f "$log" ] || fail "no CHANGELOG.md"
	newest=$(grep -m 1 -E '^## ' "$log")
	grep -Eq "^## $version( |$)" <<<"$newest" || fail "the newest entry is '$newest', not $version"
	;;
*)
	fail "no such case"
	;;
esac
echo "ok: $case"
