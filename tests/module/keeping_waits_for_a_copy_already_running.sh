# shellcheck shell=bash
# A copy of corvelle started by hand while the module's own runs, and the
# module's then stopped: the keeping starts beside the copy and writes
# nothing while it runs, so the level never flips between two writers; once
# the copy ends, the keeping follows the gauge within a round.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
set_battery "$root" gauge=61 percent=61 raw=6100
boot
wait_for "the daemon to start" up
own=$(sed -n 's/^pid=//p' <<<"$(state_file)")
start_in_root "$root" /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity
copy_started() { [ "$(starts)" -ge 2 ]; }
wait_for "the copy started by hand" copy_started
# What the copy writes, as corvelle would.
echo 80 >"$capacity"
kill -TERM "$own"
wait_for "the stop to be logged" log_has "stopped"
copy_named() { grep -Eqx 'copy=[1-9][0-9]*' <<<"$(state_file)"; }
wait_for "the keeping to see the copy" copy_named
kept_once_the_copy_ends 80 60

