# shellcheck shell=bash
# service.sh run again by hand on a phone it now refuses (a 0-255 byte and
# no real_capacity) while the module keeps the level after a stop: the
# list says it was not started, and the keeping goes on, the gauge's 0
# included.
new_root
kept_after_a_stop gauge=61 percent=61 raw=6100
rm "$root$standin_stop" "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" raw=163 gauge=64
by_hand
wait_for "the second run to refuse" description_has "未启动"
wait_for "the keeping to go on" shown_is 64
set_battery "$root" gauge=0
wait_for "the gauge's 0 after the refusal" shown_is 0
started_times 2 && fail "started on a byte"
expect_listed
