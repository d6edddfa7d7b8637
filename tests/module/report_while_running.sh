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
figures_en="capacity_raw 7313; battery/capacity 73 %; real_capacity 73 %"
grep -qxF "figures_en=$figures_en" <<<"$(state_file)" || fail "the state holds: $(state_file)"
expect_keys "choice_en=Following capacity_raw: precise to 0.01 %" "figures_en=$figures_en"
# A charging current that reads positive now does not, alone, say that the
# hold cannot work: only the installer's finding does.
hold=$(words_of hold hold on)
expect_keys "hold_en=${hold#*$'\n'}"
expect_match "$(report_key since)" "^$when:[0-9]{2}$" "since"
expect_match "$out" "^log=.* started on capacity_raw$" "the log"
