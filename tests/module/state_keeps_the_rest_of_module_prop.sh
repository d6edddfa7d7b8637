# shellcheck shell=bash
# Every other line byte for byte, the characters that sed or a shell would
# take for their own among them; the description becomes the module's own.
new_root
odd='Level / 电量 & more \\n \1 | $HOME `x` * ? [a] 【 "q" '"'"'s  two  spaces'
printf 'id=corvelle\nname=corvelle & co \\ 1 %s\nversion=v1.2.3\nversionCode=10203\nauthor=a | b / c\ndescription=%s\nupdateJson=https://example.org/u.json?a=1&b=2\n' \
	"$odd" "$odd" >"$(prop_file)"
others() { grep -v '^description=' "$(prop_file)"; }
before=$(others)
boot
wait_for "the daemon to start" up
expect_state "^【运行中"
on_phone action.sh >/dev/null
expect_state "^【运行中.*】$hold_off_note$"
on_phone action.sh >/dev/null
stop_daemon 231
expect_state "^【已停止[^】]*】$"
[ "$(others)" = "$before" ] || fail "other lines changed: $(others)"
[ "$(grep -c '' "$(prop_file)")" -eq 7 ] || fail "lines added or lost"
leftovers=$(find "$root/data/adb/modules/corvelle" -name 'module.prop?*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
