# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# Killed, on each charger variant: battery/capacity takes the gauge's own
# percent at once, never a figure of 0 or less, and follows it from then on.
killed_on_variant() {
	mode=$1
	boot_module write_mode="$mode"
	list_shows "^【运行中，精确到 0.01%"
	driver_reads Discharging 250000 6149 63
	expect "variant $mode: corvelle publishes its own figure" "$(next_publish)" 61
	kill "$(pid_of_daemon)"
	patience=2 wait_for "the gauge's own level within two seconds" level_is 63
	expect "variant $mode, killed: battery/capacity is the gauge's own within two seconds" "$(shown)" 63
	list_shows "^【已停止"
	recorded exit_status=143
	recorded level_after=kept
	recorded level_shown=63
	held "variant $mode, killed: the list says the level is kept at the gauge's"
	driver_reads Discharging 250000 6049 62
	expect "variant $mode, killed: battery/capacity follows the gauge" "$(level_becomes 62)" 62
	echo 1 >$params/vbatt_low
	expect "variant $mode, killed: the gauge's own 0 comes through" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
}
for mode in 0 1 2 3; do
	block "variant $mode, killed" killed_on_variant $mode
done
