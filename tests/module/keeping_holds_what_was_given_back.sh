# shellcheck shell=bash
# The keeping follows the file whose level was given back at the stop: a
# round of it puts back that file's level, never the other's. A row a
# phone: bms/capacity and real_capacity at the stop, and the level shown
# then and after each round.
# rewritten_from LEVEL: battery/capacity holds a level other than LEVEL. A
# write truncates the file before it writes the level: an empty file is
# one being written, not yet a level.
rewritten_from() {
	local shown
	shown=$(cat "$root/sys/class/power_supply/battery/capacity")
	[ -n "$shown" ] && [ "$shown" != "$1" ]
}
while IFS='|' read -r gauge percent level; do
	new_root
	kept_after_a_stop "gauge=$gauge" "percent=$percent"
	shown_is "$level" || fail "$gauge $percent: battery/capacity is $(cat "$root/sys/class/power_supply/battery/capacity") after the stop, not $level"
	set_battery "$root" shown=40
	wait_for "a round of the keeping" rewritten_from 40
	shown_is "$level" || fail "$gauge $percent: the keeping shows $(cat "$root/sys/class/power_supply/battery/capacity"), not $level"
done <<'TABLE'
61|55|61
100|99|100
0|55|0
abc|55|55
-7|55|55
TABLE
