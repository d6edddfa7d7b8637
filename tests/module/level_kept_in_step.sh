# shellcheck shell=bash
# Once corvelle has stopped, battery/capacity follows the gauge's own
# bms/capacity every round it reads as a percent, its 100 and its 0 (the
# driver asking for a clean shutdown), and real_capacity only while it does
# not: a gauge that failed its read at the moment of the stop is followed
# again as soon as it reads. The keeping goes on while service.sh, run
# again by hand, waits; the module's new start of corvelle ends it, and
# the log of the moment says so.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
set_battery "$root" gauge=61 percent=55 raw=6100
boot
wait_for "the daemon to start" up
# The gauge's read fails at the moment of the stop.
set_battery "$root" gauge=-1
stop_daemon 2
shown_is 55 || fail "battery/capacity is $(cat "$capacity") at the stop"
grep -qx level_after=kept <<<"$(state_file)" || fail "not kept: $(state_file)"
expect_listed
for gauge in 60 100 0 7; do
	set_battery "$root" "gauge=$gauge"
	wait_for "battery/capacity to follow the gauge's $gauge" shown_is "$gauge"
done
set_battery "$root" gauge=abc percent=33
wait_for "battery/capacity to follow real_capacity while the gauge gives none" shown_is 33
# A negative figure is none: real_capacity's goes out, never the -5.
set_battery "$root" gauge=-5 percent=34
wait_for "battery/capacity to follow real_capacity while the gauge is negative" shown_is 34
set_battery "$root" gauge=0
wait_for "battery/capacity to follow the gauge's 0 again" shown_is 0
# service.sh by hand, on figures that cannot tell: it waits, and the
# keeping goes on.
set_battery "$root" gauge=-1 percent=abc
rm "$root$standin_stop"
by_hand
wait_for "the second run to wait" description_has "【等待"
set_battery "$root" gauge=4
wait_for "the keeping to go on while service.sh waits" shown_is 4
set_battery "$root" gauge=0
wait_for "the gauge's 0 while service.sh waits" shown_is 0
# The figures tell at the wait's next look: corvelle starts, and the
# keeping ends, into the new log.
set_battery "$root" gauge=61 percent=61
wait_for "the daemon to start again" started_times 2
wait_for "the keeping to end" log_has "no longer keeping the phone's own level: corvelle started again"
