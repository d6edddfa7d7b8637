# shellcheck shell=bash
# While the figures cannot tell yet (here QGauge's INT_MIN before its first
# reading, with no real_capacity), service.sh waits instead of refusing:
# the list, the report and the action button say so, the report why; a
# second run waits no second time, nor does a third once a look has found
# other figures; and corvelle starts as soon as the figures can tell, at
# the next look, within a minute, without a reboot.
new_root
power=$root/sys/class/power_supply
rm "$power/bms/real_capacity"
set_battery "$root" raw=-2147483648
boot
why_en='the battery driver has no reading yet'
why_zh='电池驱动还没有读数'
figures_en='capacity_raw reads -2147483648, an error code; no real_capacity'
wait_for "the list to say it waits" description_has "【等待"
expect_listed
out=$(report)
expect_keys state=waiting "why_en=$why_en" "why_zh=$why_zh" "figures_en=$figures_en" source= pid=
grep -qxF "$(report_key state_en)" <<<"$(on_phone action.sh)" || fail "the action button does not say it waits"
by_hand
wait_for "the second run to say so" log_has "already waiting for a reading"
started && fail "started on an error code"
# A look that finds other figures rewrites the state, which names the same
# waiter, the loop: the report still says it waits, and a run by hand
# still waits no second time.
set_battery "$root" raw=-22
patience=$((60 + patience)) wait_for "the next look to say what it found" log_has "still waiting"
out=$(report)
expect_keys state=waiting
by_hand
said_twice() { [ "$(grep -c "already waiting for a reading" <<<"$(log)")" -ge 2 ]; }
wait_for "the third run to say so" said_twice
set_battery "$root" raw=5000
wait_for "the daemon to start at the next look" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] || fail "started on $(cat "$root$standin_started")"
[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
expect_match "$(log)" "${stamp}waiting: $why_en$" "the log"
expect_match "$(log)" "${stamp}figures: $figures_en$" "the figures, in the log"
expect_match "$(log)" "${stamp}It looks again every 60 s and starts as soon as it can$" "how it waits, in the log"
