#!/usr/bin/env bash
# What the shipped executable is, read off its ELF headers.
#
# Usage: executable_test.sh static_musl EXECUTABLE
#        executable_test.sh stripped_size EXECUTABLE STRIP LIMIT_BYTES
#        executable_test.sh page_aligned EXECUTABLE PAGE_BYTES
set -euo pipefail
case=$1
executable=$2

fail() {
	echo "FAIL: $case: $*" >&2
	exit 1
}
[ -f "$executable" ] || fail "no $executable"
programs=$(readelf -lW "$executable")

case $case in
static_musl)
	# Nothing for a dynamic loader to do, and no glibc inside.
	if grep -Eq '^ +(INTERP|DYNAMIC) ' <<<"$programs"; then
		fail "not static: $programs"
	fi
	if grep -aq glibc "$executable"; then
		fail "glibc is linked in"
	fi
	echo "static, without glibc"
	;;
stripped_size)
	limit=$4
	stripped=$(mktemp)
	trap 'rm -f "$stripped"' EXIT
	"$3" -o "$stripped" "$executable"
	size=$(stat -c %s "$stripped")
	echo "$executable: $size bytes stripped, limit $limit"
	[ "$size" -le "$limit" ] || fail "$size bytes stripped, over $limit"
	;;
page_aligned)
	page=$3
	loads=$(printf '%s\n' "$programs" | awk '$1 == "LOAD" { print $2, $3, $NF }')
	[ -n "$loads" ] || fail "no LOAD segment"
	# Each segment's alignment is a multiple of the page, and its file
	# offset and address agree modulo that alignment.
	printf '%s\n' "$loads" | while read -r offset vaddr align; do
		if [ $((align % page)) -ne 0 ] || [ $(((offset - vaddr) % align)) -ne 0 ]; then
			fail "a LOAD segment is not aligned for $page-byte pages: $offset $vaddr $align"
		fi
	done
	echo "every LOAD segment is aligned for $page-byte pages"
	;;
*)
	fail "no such case"
	;;
esac
