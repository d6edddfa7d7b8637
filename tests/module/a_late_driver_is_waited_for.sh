# shellcheck shell=bash
# A boot that meets the battery driver's files before the driver is up
# (no bms supply, no battery/capacity yet) waits: it looks again every
# minute and never gives up while the boot has not completed, and starts
# corvelle at the first look that finds the files.
new_root
power=$root/sys/class/power_supply
echo 0 >"$root/tmp/boot_completed"
mv "$power/bms" "$root/tmp/bms"
mv "$power/battery/capacity" "$root/tmp/capacity"
boot
wait_for "the list to say it waits" description_has "【等待"
expect_listed
out=$(report)
expect_keys state=waiting "why_en=the battery driver may not be up yet" "figures_en=there is no battery/capacity"
# Each look asks whether the boot has completed; three looks would give up
# on a completed boot.
asked() { [ "$(cat "$root/tmp/getprop.count" 2>/dev/null || echo 0)" -ge "$1" ]; }
patience=$((2 * 60 + patience)) wait_for "a third look" asked 3
[ "$(with_lib 'read_state && echo "$st_state"')" = waiting ] || fail "gave up while the boot was under way: $(state_file)"
started && fail "started without the files"
mv "$root/tmp/capacity" "$power/battery/capacity"
mv "$root/tmp/bms" "$power/bms"
echo 1 >"$root/tmp/boot_completed"
wait_for "the daemon to start at the next look" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] || fail "started on $(cat "$root$standin_started")"
