# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The module disabled in the root manager: the managers leave its running
# processes alone, so corvelle serves the phone until the reboot, and the
# state says so; killed, the level is the gauge's own as ever, the mark
# still on record.
marked_in_the_manager() {
	: >$moddir/disable
	boot_module
	list_shows "^【运行中，精确到 0.01%"
	wait_for "the state to name the mark" grep -q "^manager=disable" $state
	held "disabled in the manager: the state says so"
	driver_reads Discharging 250000 6149 63
	expect "disabled in the manager: corvelle publishes on" "$(next_publish)" 61
	kill "$(pid_of_daemon)"
	expect "disabled in the manager, killed: the gauge's own level" "$(level_becomes 63)" 63
	recorded manager=disable
	held "disabled in the manager, killed: the mark stays on record"
	rm -f $moddir/disable
}
block "marked in the manager" marked_in_the_manager
