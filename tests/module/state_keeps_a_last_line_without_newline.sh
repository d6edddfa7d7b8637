# shellcheck shell=bash
# A module.prop whose last line has no newline after it keeps that line.
new_root
printf 'id=corvelle\nversion=v1.2.3\ndescription=%s\nupdateJson=https://example.org/update.json' \
	"$fixed" >"$(prop_file)"
boot
wait_for "the daemon to start" up
expect_state "^【运行中"
[ "$(tail -n 1 "$(prop_file)")" = "updateJson=https://example.org/update.json" ] ||
	fail "the last line is lost: $(cat "$(prop_file)")"
[ "$(grep -c '' "$(prop_file)")" -eq 4 ] || fail "lines added or lost: $(cat "$(prop_file)")"
