# shellcheck shell=bash
# At boot, on a phone with both files whose capacity_raw reads as
# hundredths, service.sh starts corvelle on capacity_raw, logs it and the
# list shows it running, with why.
new_root
boot
wait_for "the daemon to start" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/capacity_raw ] ||
	fail "started with $(cat "$root$standin_started")"
figures="capacity_raw 5000; battery/capacity 50 %; real_capacity 50 %"
{ grep -qxF "choice_en=precise to 0.01 %" <<<"$(state_file)" && grep -qxF "figures_en=$figures" <<<"$(state_file)"; } ||
	fail "the state does not give the reason: $(state_file)"
{ grep -q " started on capacity_raw$" <<<"$(log)" && grep -q " why: precise to 0.01 %$" <<<"$(log)" && grep -qF " figures: $figures" <<<"$(log)"; } ||
	fail "the log does not give the reason: $(log)"
expect_listed
