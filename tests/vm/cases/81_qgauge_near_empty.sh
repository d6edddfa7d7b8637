# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# Near empty on QGauge: capacity_raw below 1 % while the gauge holds 1 %.
# The rounding's 0 never goes out beside it: only the gauge's own 0.
qgauge_near_empty() {
	load qgauge_hold=1
	driver_reads Discharging 250000 120 1
	start $power/bms/capacity_raw
	expect "QGauge near empty: 1.20 %" "$(next_publish)" 1
	echo 40 >$params/capacity_raw
	echo 0 >$params/real_capacity
	expect "QGauge holds 1 % below 0.50 %: 1, not 0" "$(next_publish)" 1
	expect "QGauge holds 1 % below 0.50 %: still 1" "$(next_publish)" 1
	echo 1 >$params/vbatt_low
	expect "QGauge at its cutoff: the gauge's own 0" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
	stop
}
block "QGauge near empty" qgauge_near_empty
