# shellcheck shell=bash
# The zip built twice from the same source is the same bytes, dated from
# the last commit, or from SOURCE_DATE_EPOCH when it is given.
# With the phone's toolchain, which only its build has:
# needs: zip
first=$(pack "$work/one")
sleep 2 # a zip's times have two-second steps
second=$(pack "$work/a/folder/of/another/length")
cmp "$first" "$second" || fail "two builds of the same source differ"
# Dated from the last commit (to its even second), whenever it was built.
if epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
	want=$(TZ=UTC0 date -d "@$((epoch / 2 * 2))" +%Y%m%d.%H%M%S)
	[ "$(dates "$first")" = "$want" ] || fail "entries dated $(dates "$first"), not $want"
fi
# SOURCE_DATE_EPOCH, when given, dates every entry.
third=$(SOURCE_DATE_EPOCH=1700000001 pack "$work/three")
[ "$(dates "$third")" = 20231114.221320 ] || fail "SOURCE_DATE_EPOCH ignored: $(dates "$third")"
