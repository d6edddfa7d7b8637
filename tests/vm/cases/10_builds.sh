# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The same code linked for 4 KB pages only starts where pages are 4 KB:
# without an argument it asks for one and ends with status 7.
builds() {
	/corvelle-4k >/dev/null 2>&1
	status=$?
	if [ "$page" = 4096 ]; then
		expect "4 KB build on 4 KB pages" "$status" 7
	else
		[ "$status" != 7 ] || fail "4 KB build ran on $page-byte pages"
		held "4 KB build refused on $page-byte pages: status $status"
	fi
	"$daemon" >/dev/null 2>&1
	expect "shipped build starts" "$?" 7
}
block "the builds" builds
