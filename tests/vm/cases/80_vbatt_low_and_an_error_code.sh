# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The gauge's own 0 (vbatt_low) wins over the state of charge within a cycle.
# An error code is no level: nothing that cycle, the gauge's own percent
# the next, and the next figure after it. (A write already under way when
# the figure changes is let through first.)
vbatt_low_and_an_error_code() {
	load
	driver_reads Discharging 250000 1500 15
	start $power/bms/capacity_raw
	expect "vbatt_low: before, the raw figure" "$(next_publish)" 15
	echo 1 >$params/vbatt_low
	expect "vbatt_low: the gauge's 0" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
	expect "vbatt_low: after, the raw figure again" "$(level_becomes 15)" 15
	echo -10700 >$params/capacity_raw
	echo 14 >$params/real_capacity
	sleep 1
	expect "capacity_raw -10700: the next write is the gauge's own" "$(next_publish)" 14
	echo 6000 >$params/capacity_raw
	expect "capacity_raw back: published" "$(next_publish)" 60
	stop
}
block "vbatt_low, and an error code" vbatt_low_and_an_error_code
