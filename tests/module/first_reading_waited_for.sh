# shellcheck shell=bash
# QGauge reads INT_MIN only until its first reading after boot, and a
# capacity_raw may not read at all that early: beside real_capacity,
# service.sh waits for that reading (the phone keeping its own level
# meanwhile) rather than taking real_capacity's whole percent for the whole
# boot, says so, and starts on capacity_raw at the look that finds it.
# CAPACITY_RAW|WHAT THE REPORT SAYS OF IT
while IFS='|' read -r raw figures; do
	new_root
	set_battery "$root" "raw=$raw" gauge=50 percent=50
	boot
	wait_for "the list to say it waits beside '$raw'" description_has "【等待"
	out=$(report)
	expect_keys state=waiting "why_en=the driver's precise reading may take up to 3 minutes" "figures_en=$figures"
	started && fail "started before capacity_raw had a reading ('$raw')"
	set_battery "$root" raw=5000
	wait_for "the daemon to start at the next look after '$raw'" up
	[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] ||
		fail "after '$raw', started on $(cat "$root$standin_started")"
done <<'TABLE'
-2147483648|capacity_raw reads -2147483648, an error code
|capacity_raw cannot be read
TABLE
