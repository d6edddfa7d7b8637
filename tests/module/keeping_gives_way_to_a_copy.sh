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
wait_for "the keeping to give way" log_has "a copy started by hand is running .pid [0-9]+.: the module stops writing"
grep -Eqx 'copy=[1-9][0-9]*' <<<"$(state_file)" || fail "the state does not name the copy: $(state_file)"
expect_listed
description_has "手动启动" || fail "the list does not say a copy started by hand runs: $(description)"
kept_once_the_copy_ends 80 60
grep -qx 'copy=' <<<"$(state_file)" || fail "the state still names a copy: $(state_file)"
expect_listed
