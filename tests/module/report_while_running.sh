# shellcheck shell=bash
# While corvelle runs, the report gives its pid, start, file and why that
# file, with the figures as the page and the action button read them.
new_root
set_battery "$root" raw=7313 shown=73 percent=73 status=Charging current=120000
boot
wait_for "the daemon to start" up
out=$(report)
expect_keys state=running "pid=$(cat "$root$standin_running")" source=/sys/class/power_supply/bms/capacity_raw \
	real=7313 "real_percent=73.13 %" shown=73 status=Charging current=120000 current_flow=charging hold=on \
	"choice_en=capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity; real_capacity 73 %)" \
	"choice_zh=capacity_raw 为 7313，是电量计 73 %（battery/capacity，real_capacity 73 %）的百分之一单位"
expect_match "$(report_key since)" "^$when:[0-9]{2}$" "since"
expect_match "$(report_key log)" "started on /sys/class/power_supply/bms/capacity_raw: capacity_raw 7313 reads" "the log"
