# shellcheck shell=bash
# A copy of corvelle started by hand while the module keeps the level
# after a stop: the keeping notices a level it did not write, finds the
# module's executable running, and writes nothing while it runs, so the
# level never flips between two writers; the log, the state and the list
# say that a copy started by hand runs. Once the copy ends, the keeping
# follows the gauge again.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
kept_after_a_stop gauge=61 percent=61 raw=6100
shown_is 61 || fail "battery/capacity is $(cat "$capacity") at the stop"
rm "$root$standin_stop"
copy_by_hand
# What the copy writes, as corvelle would.
echo 80 >"$capacity"
# The runner logs the copy, then writes the state, then the list: wait
# for the state, and the log has its line by then.
names_a_copy() { grep -Eqx 'copy=[1-9][0-9]*' <<<"$(state_file)"; }
wait_for "the state to name the copy" names_a_copy
log_has "a copy started by hand is running .pid [0-9]+.: the module stops writing" ||
	fail "the log does not say the keeping gave way to the copy"
expect_listed
description_has "手动启动" || fail "the list does not say a copy started by hand runs: $(description)"
kept_once_the_copy_ends 80 60
# The level follows the gauge as soon as the guard writes, which may be
# before the runner has written the state that the copy ended.
names_no_copy() { grep -qx 'copy=' <<<"$(state_file)"; }
wait_for "the state to name no copy" names_no_copy
expect_listed
