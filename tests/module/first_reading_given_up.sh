# shellcheck shell=bash
# capacity_raw that has no reading three minutes into the boot, beside
# real_capacity: service.sh gives up waiting for it and starts corvelle on
# real_capacity, and says why, at the third look after the boot's, a look
# a minute, as its words say: not a look later. The error code changes
# after each look, so that each look that waits more says so in the log.
new_root
set_battery "$root" raw=-10700 gauge=50 percent=50
boot
wait_for "the list to say it waits" description_has "【等待"
looked() { [ "$(log | grep -cE "${stamp}(still waiting: |started on )")" -ge "$1" ]; }
looks=0
codes=(-2147483648 -10700)
until log_has "${stamp}started on "; do
	[ "$looks" -lt 5 ] || fail "still waiting after $looks looks"
	set_battery "$root" "raw=${codes[looks % 2]}"
	looks=$((looks + 1))
	patience=$((60 + patience)) wait_for "look $looks after the boot's" looked "$looks"
done
[ "$looks" -eq 3 ] || fail "started at look $looks after the boot's, not at the third (3 minutes)"
[ "$(log | grep -cE "${stamp}still waiting: ")" -eq 2 ] || fail "not two looks that waited more"
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/real_capacity ] || fail "started on $(cat "$root$standin_started")"
expect_match "$(log)" "${stamp}started on real_capacity$" "the log"
expect_match "$(log)" "${stamp}why: whole percent only: no precise reading after 3 minutes$" "why, in the log"
