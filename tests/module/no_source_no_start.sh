# shellcheck shell=bash
# With neither real-capacity file, service.sh starts nothing and the log
# and the list say why.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
boot
wait_for "the log to say why" log_has "not started"
expect_match "$(log)" "${stamp}.* / not started: neither bms/capacity_raw nor bms/real_capacity exists$" "log"
started && fail "started without a source"
expect_listed
