# shellcheck shell=bash
# An unset sys.boot_completed is no completed boot: neither the stop
# notification nor the not-started one comes before the boot has.
new_root
rm "$root/tmp/boot_completed"
boot
wait_for "the daemon to start" up
stop_daemon 2
# The notifier asks getprop until the boot completes; it has asked
# twice, so it is waiting, and has posted nothing.
wait_for "the notifier to wait for the boot" sh -c "[ \"\$(cat '$root/tmp/getprop.count' 2>/dev/null || echo 0)\" -ge 2 ]"
posted 1 && fail "posted before the boot completed"
echo 1 >"$root/tmp/boot_completed"
wait_for "the notification once the boot completed" posted 1
