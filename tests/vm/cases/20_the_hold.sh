# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# A charge through the hold, cycle by cycle, on SOURCE: STATUS CURRENT RAW
# PERCENT, then what the raw and the percent source publish.
charge() {
	source=$1
	load
	rm -rf "$marker"
	first=1
	while read -r status current raw percent shows_raw shows_percent what; do
		case $status in
		marker) : >"$marker" ;;
		nomarker) rm -f "$marker" ;;
		*) driver_reads "$status" "$current" "$raw" "$percent" ;;
		esac
		if [ $first = 1 ]; then
			start "$power/bms/$source"
			first=0
		fi
		want=$shows_raw
		[ "$source" = capacity_raw ] || want=$shows_percent
		expect "$source, $what" "$(next_publish)" "$want"
	done <<'STEPS'
Discharging 250000 9000 90 90 90 below full
Charging -400000 9962 100 99 99 full while current flows in: held
Charging 0 9980 100 100 100 current zero: latched
Discharging 250000 9990 100 100 100 unplugged while latched
Discharging 250000 9949 99 99 99 below full: released
Discharging 250000 9960 100 99 99 full again, unlatched and discharging: held
marker 250000 9960 100 100 100 marker created: 100 at once
nomarker 250000 9960 100 99 99 marker removed: held again
STEPS
	if [ "$source" = capacity_raw ]; then
		pid=$(pid_of_daemon)
		rss=$(awk '/^Rss:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		anon=$(awk '/^Anonymous:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		echo "VMTEST MEMORY page=$page rss_kb=$rss anon_kb=$anon"
	fi
	stop
}
block "the hold on capacity_raw" charge capacity_raw
block "the hold on real_capacity" charge real_capacity
