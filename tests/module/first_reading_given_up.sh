# shellcheck shell=bash
# capacity_raw that has no reading three minutes into the boot, beside
# real_capacity: service.sh gives up waiting for it and starts corvelle on
# real_capacity, and says why.
new_root
set_battery "$root" raw=-10700 gauge=50 percent=50
boot
wait_for "the list to say it waits" description_has "【等待"
patience=$((3 * 60 + patience)) wait_for "the daemon to start on real_capacity" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/real_capacity ] || fail "started on $(cat "$root$standin_started")"
expect_match "$(log)" "${stamp}started on real_capacity$" "the log"
expect_match "$(log)" "${stamp}why: whole percent only: no precise reading after 3 minutes$" "why, in the log"
