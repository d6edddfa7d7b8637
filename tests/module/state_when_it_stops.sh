# shellcheck shell=bash
# Each way the daemon can end, as the list and the state show it: its
# words for the exit status, and what became of the level shown: a daemon that ended at
# its start, or whose first write failed (3 and 4 within the first
# cycle, as here, where each of these ends at its start), wrote nothing, and battery/capacity is left alone;
# after any other end it takes the gauge's own level, kept in step.
new_root
while IFS='|' read -r status written; do
	rm -f "$root$standin_stop"
	end_keeping
	set_battery "$root" shown=64
	if [ "$written" = no ]; then
		stop_at_start "$status"
	else
		boot
		wait_for "the daemon to start" up
		stop_daemon "$status"
	fi
	expect_listed
	grep -qx "exit_status=$status" <<<"$(state_file)" || fail "status $status: the state holds $(state_file)"
	if [ "$written" = no ]; then
		grep -qx "level_after=not_written" <<<"$(state_file)" || fail "status $status: $(state_file)"
		[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 64 ] || fail "status $status: battery/capacity was written"
	else
		grep -qx "level_after=kept" <<<"$(state_file)" || fail "status $status: $(state_file)"
		[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 50 ] || fail "status $status: battery/capacity is not the gauge's"
	fi
done <<'TABLE'
7|no
20|no
231|no
6|no
2|yes
4|no
3|no
10|yes
1|yes
30|yes
126|no
127|no
143|yes
129|yes
128|yes
0|yes
TABLE
