# shellcheck shell=bash
# A phone without bms/capacity at the stop: the keeping follows
# real_capacity, opens no gauge file round after round, and looks once a
# minute whether the gauge's driver has come up since; from the look that
# finds it, the gauge's own level is kept, its 0 included.
new_root
rm -f "$root/sys/class/power_supply/bms/capacity"
kept_after_a_stop percent=55
wait_for "the level given back" shown_is 55
set_battery "$root" percent=54
wait_for "the keeping to follow real_capacity" shown_is 54
# The gauge's driver registers: its level is kept within the minute's look.
set_battery "$root" gauge=52
patience=$((60 + patience)) wait_for "the keeping to find the gauge" shown_is 52
set_battery "$root" gauge=0
wait_for "the gauge's 0" shown_is 0
