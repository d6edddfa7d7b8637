# shellcheck shell=bash
# With neither real-capacity file, service.sh waits for a driver that may
# come up late, and gives up, with the reason in the log and the list,
# only once the boot has completed and three looks since, a minute apart,
# have found nothing.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
boot
wait_for "the list to say it waits" description_has "【等待"
expect_listed
patience=$((3 * 60 + patience)) wait_for "the log to say why" log_has "not started"
expect_match "$(log)" "${stamp}not started: this phone has no real-level file$" "log"
expect_match "$(log)" "${stamp}figures: neither bms/capacity_raw nor bms/real_capacity exists$" "the figures, in the log"
[ "$(cat "$root/tmp/getprop.count")" -ge 3 ] || fail "gave up after $(cat "$root/tmp/getprop.count") looks"
started && fail "started without a source"
expect_listed
