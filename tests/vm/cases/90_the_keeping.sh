# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# A bms/capacity that fails its read at the moment of a stop: the keeping
# takes real_capacity meanwhile and follows the gauge again, its 0
# included, as soon as it reads. Then a copy started by hand beside the
# keeping: the keeping gives way, and the level never flips between them.
the_keeping() {
	boot_module gauge_lag=3
	list_shows "^【运行中，精确到 0.01%"
	driver_reads Discharging 250000 6000 63
	expect "the keeping: corvelle publishes" "$(next_publish)" 60
	echo 1 >$params/gauge_fails
	kill "$(pid_of_daemon)"
	expect "a failed gauge read at the stop: real_capacity meanwhile" "$(level_becomes 63)" 63
	echo 0 >$params/gauge_fails
	expect "a failed gauge read at the stop: the gauge again" "$(level_becomes 60)" 60
	echo 1 >$params/vbatt_low
	expect "a failed gauge read at the stop: the gauge's 0" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
	expect "the keeping: before the copy" "$(level_becomes 60)" 60
	driver_reads Discharging 250000 7500 73
	start $power/bms/capacity_raw
	# The log says it first, then the state and the list.
	wait_for "the log to see the copy" log_has "started by hand is running"
	wait_for "the state to record the copy" grep -q "^copy=[1-9]" $state
	list_shows "手动启动"
	held "a copy started by hand beside the keeping: said so"
	flips=0
	for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
		[ "$(shown)" = 75 ] || flips=$((flips + 1))
		sleep 1
	done
	expect "a copy started by hand beside the keeping: seconds off its figure in 15" "$flips" 0
	stop
	expect "the copy ended: the keeping follows the gauge again" "$(level_becomes 70)" 70
}
block "the keeping" the_keeping
