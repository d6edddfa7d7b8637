# shellcheck shell=bash
# tools/check's own coverage.
# tools/check shellchecks tools/shell-files' list: every command in
# tools/, which have no extension, and every .sh file the repository tracks.
covered=$("$source_dir/tools/shell-files")
expected=$(cd "$source_dir" && git ls-files tools '*.sh')
missing=$(comm -13 <(sort <<<"$covered") <(sort <<<"$expected"))
[ -z "$missing" ] || fail "tools/check does not shellcheck: $missing"
grep -qx tools/test <<<"$covered" || fail "tools/check does not shellcheck tools/test"
echo "ok: tools/check covers $(wc -l <<<"$expected") shell files, tools/ among them"
