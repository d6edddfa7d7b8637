# shellcheck shell=bash
# Once corvelle has stopped, battery/capacity follows the gauge's own
# bms/capacity, its 0 included (the driver asking for a clean shutdown),
# and keeps what it has on a reading that is no percent; a new start of
# corvelle ends the keeping.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
shown_is() { [ "$(cat "$capacity")" = "$1" ]; }
set_battery "$root" gauge=61 percent=61 raw=6100
boot
wait_for "the daemon to start" up
stop_daemon 2
shown_is 61 || fail "battery/capacity is $(cat "$capacity") at the stop"
grep -qx level_after=kept <<<"$(state_file)" || fail "not kept: $(state_file)"
grep -qx level_shown=61 <<<"$(state_file)" || fail "not 61 at the stop: $(state_file)"
expect_listed
for gauge in 60 0 -1 abc 7; do
	set_battery "$root" "gauge=$gauge"
	case $gauge in
	-1 | abc) ;;
	*) wait_for "battery/capacity to follow the gauge's $gauge" shown_is "$gauge" ;;
	esac
done
set_battery "$root" gauge=-1
rm "$root$standin_stop"
by_hand
wait_for "the daemon to start again" started_times 2
wait_for "the keeping to end" grep -q "the level is no longer kept: corvelle's state is running again" "$root/data/adb/corvelle/corvelle.log.old"
shown_is 7 || fail "battery/capacity is $(cat "$capacity") after the new start"
