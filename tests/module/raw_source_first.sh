# shellcheck shell=bash
# At boot, on a phone with both files whose capacity_raw reads as
# hundredths, service.sh starts corvelle on capacity_raw, logs it and the
# list shows it running, with why.
new_root
boot
wait_for "the daemon to start" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] ||
	fail "started with $(cat "$root$standin_started")"
expect_match "$(log)" "${stamp}started on /sys/class/power_supply/bms/capacity_raw: ${raw_reason_en//[()]/.}$" "log"
expect_state "$running_raw$"
