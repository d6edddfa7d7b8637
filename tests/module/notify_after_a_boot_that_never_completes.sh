# shellcheck shell=bash
# A boot that never says it completed does not keep the notification back
# for good: after two minutes of asking, the notifier posts all the same.
new_root
never_served
echo 0 >"$root/tmp/boot_completed"
boot
wait_for "the notifier to ask for the boot" sh -c "[ \"\$(cat '$root/tmp/getprop.count' 2>/dev/null || echo 0)\" -ge 2 ]"
posted 1 && fail "posted before the two minutes were up"
# Its two minutes, and the patience beside them.
patience=$((120 + patience)) wait_for "the notification after two minutes" posted 1
[ "$(cat "$root/tmp/getprop.count")" -ge 100 ] || fail "posted after asking only $(cat "$root/tmp/getprop.count") times"
