# shellcheck shell=bash
# While corvelle runs, the report gives its pid, start, file and why that
# file, with the figures as the page and the action button read them.
new_root
set_battery "$root" raw=7313 shown=73 percent=73 status=Charging current=120000
boot
wait_for "the daemon to start" up
out=$(report)
expect_keys state=running "pid=$(cat "$root$standin_running")" source=/sys/class/power_supply/bms/capacity_raw \
	real=7313 "real_percent=73.13 %" real_number=73.13 shown=73 status=Charging current=120000 current_flow=charging hold=on
# Why that file: the reason found at start, as the state holds it.
reason_en="capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity; real_capacity 73 %)"
reason_zh=$(sed -n 's/^choice_zh=//p' <<<"$(state_file)")
grep -qxF "choice_en=$reason_en" <<<"$(state_file)" || fail "the state holds: $(state_file)"
[ "$(report_key choice_zh)
$(report_key choice_en)" = "$(words_of choice choice "$reason_zh" "$reason_en")" ] || fail "not the reason found at start: $out"
expect_match "$(report_key since)" "^$when:[0-9]{2}$" "since"
expect_match "$(report_key log)" "started on /sys/class/power_supply/bms/capacity_raw: capacity_raw 7313 reads" "the log"
