# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# An error code that stays while the gauge moves on (bq27z561's failed
# reads): the level follows the gauge's own from the second cycle on.
a_lasting_error_code() {
	load
	driver_reads Discharging 250000 4300 43
	start $power/bms/capacity_raw
	expect "a lasting error code: before, the raw figure" "$(next_publish)" 43
	echo -10700 >$params/capacity_raw
	echo 42 >$params/real_capacity
	expect "a lasting error code: the gauge's own from the second cycle" "$(level_becomes 42)" 42
	echo 41 >$params/real_capacity
	expect "a lasting error code: the level moves on with the gauge" "$(level_becomes 41)" 41
	echo 3950 >$params/capacity_raw
	expect "a lasting error code: the reading back takes over" "$(level_becomes 40)" 40
	stop
}
block "a lasting error code" a_lasting_error_code
