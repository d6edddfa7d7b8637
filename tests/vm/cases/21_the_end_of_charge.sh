# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The end of a charge as the gauges flag it, cycle by cycle, on SOURCE with
# the hold on (HOLD on) or the marker there (HOLD marker): the gauge's own
# bms/capacity at 100 before the precise reading gets to full. A row sets
# the driver's VARIANTS (NAME=VALUE, comma-separated, or -) and its
# readings, STATUS CURRENT RAW PERCENT; bms/capacity must then read GAUGE,
# and the raw and the percent source publish their figure, the same with
# the hold on and with the marker.
#
# First a Xiaomi phone (its smb5 counts a current into the battery below
# zero) with a bq27z561: its fast-charge smoothing, its full flag set at
# termination and kept unplugged down to 97.50 %. Then a stock smb5 phone
# (a current into the battery counts above zero) with QGauge: its
# charge_full, kept through a maintenance recharge and cleared unplugged;
# and its charger's termination workaround, Full while the battery
# discharges, on a full reading.
end_of_charge() {
	source=$1 hold=$2 how="hold on"
	load
	rm -rf "$marker"
	[ "$hold" = on ] || { : >"$marker" && how="with the marker"; }
	first=1
	while read -r variants status current raw percent gauge shows_raw shows_percent what; do
		[ "$variants" = - ] || for setting in $(echo "$variants" | tr , ' '); do
			echo "${setting#*=}" >"$params/${setting%%=*}"
		done
		driver_reads "$status" "$current" "$raw" "$percent"
		read_gauge=$(cat $power/bms/capacity)
		[ "$read_gauge" = "$gauge" ] || fail "$what: the driver's bms/capacity reads $read_gauge, the row wants $gauge"
		if [ $first = 1 ]; then
			start "$power/bms/$source"
			# The daemon and the marker end with the block, however it
			# ends: a failed one leaves neither to the cases after it.
			trap 'stop; rm -f "$marker"' EXIT
			first=0
		fi
		want=$shows_raw
		[ "$source" = capacity_raw ] || want=$shows_percent
		expect "$source, $how, $what" "$(next_publish)" "$want"
	done <<'STEPS'
charge_full=2,ffc_smooth=1 Charging -1500000 9920 99 100 99 99 bq27z561's fast-charge smoothing, its 100 at 99.20 % while current flows in: the reading
- Full 0 9920 99 100 100 100 terminated at 99.20 %: ended
- Full 0 9820 98 100 100 100 98 % under Full beside the gauge's 100: ended
- Charging -300000 9810 98 100 100 100 a maintenance recharge: still ended
- Discharging 350000 9810 98 100 98 98 unplugged, the gauge still at 100: the reading
- Charging -1500000 9810 98 100 98 98 plugged in again beside the gauge's 100: the reading until the charger says Full
charge_full=1,ffc_smooth=0 Charging 400000 9887 99 99 99 99 QGauge charging at 98.87 %: the reading
- Full 0 9887 99 100 100 100 QGauge's charge_full at 99 %, sys_soc still 98.87 %: ended
- Charging 200000 9870 98 100 100 100 QGauge through a maintenance recharge: still ended
- Discharging -350000 9870 98 98 99 98 QGauge unplugged, its flag cleared: the reading
termination_wa=1 Charging -60000 9990 100 100 100 100 the termination workaround at 99.90 %, Full while the battery discharges: ended
termination_wa=0 Discharging -350000 9940 99 99 99 99 unplugged after the workaround: the reading
STEPS
}
block "the end of a charge on capacity_raw, hold on" end_of_charge capacity_raw on
block "the end of a charge on capacity_raw, with the marker" end_of_charge capacity_raw marker
block "the end of a charge on real_capacity, hold on" end_of_charge real_capacity on
block "the end of a charge on real_capacity, with the marker" end_of_charge real_capacity marker
