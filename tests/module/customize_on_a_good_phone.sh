# shellcheck shell=bash
# On a phone with every file, the installer says what it found and what
# corvelle will follow, in both languages, warns of nothing, changes
# nothing under /sys, shows the installed state and makes corvelle
# executable.
new_root
power=$root/sys/class/power_supply
chmod 644 "$power/battery/capacity"
before=$(ls -lR --full-time "$root/sys")
out=$(install arm64 true) || fail "refused a phone with everything: $out"
reason=$(chosen)
grep -qxF -- "- corvelle 将跟随 capacity_raw" <<<"$out" || fail "not the file it follows, in Chinese: $out"
grep -qxF -- "- corvelle will follow capacity_raw" <<<"$out" || fail "not the file it follows: $out"
grep -qxF -- "- 原因：${reason%%$'\n'*}" <<<"$out" || fail "not why, in Chinese: $out"
grep -qxF -- "- Why: ${reason#*$'\n'}" <<<"$out" || fail "not why: $out"
expect_match "$out" "^- The battery files are present$" "the battery files"
if grep -q 'write permission' <<<"$out"; then fail "warned of a writable capacity"; fi
[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
expect_listed
# What the zip's module.prop says before any install is what this one leaves.
[ "$(description)" = "$(sed -n 's/^description=//p' "$module/module.prop.in")" ] ||
	fail "module.prop.in says: $(grep description "$module/module.prop.in")"
[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"
