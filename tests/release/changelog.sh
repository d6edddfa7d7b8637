# shellcheck shell=bash
# The changelog's newest entry is this version.
log=$source_dir/CHANGELOG.md
[ -f "$log" ] || fail "no CHANGELOG.md"
newest=$(grep -m 1 -E '^## ' "$log")
grep -Eq "^## $version( |$)" <<<"$newest" || fail "the newest entry is '$newest', not $version"
