# shellcheck shell=bash
# QGauge reads INT_MIN only until its first reading after boot: beside
# real_capacity, service.sh waits for that reading (the phone keeping its
# own level meanwhile) rather than taking real_capacity's whole percent for
# the whole boot, says so, and starts on capacity_raw at the look that
# finds it.
new_root
set_battery "$root" raw=-2147483648 gauge=50 percent=50
boot
wait_for "the list to say it waits" description_has "【等待"
out=$(report)
expect_keys state=waiting "why_en=the driver's precise reading may take up to 3 minutes" "figures_en=capacity_raw reads -2147483648, an error code"
started && fail "started before capacity_raw had a reading"
set_battery "$root" raw=5000
wait_for "the daemon to start at the next look" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] || fail "started on $(cat "$root$standin_started")"
