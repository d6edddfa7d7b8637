# shellcheck shell=bash
# The action button lays out the report, as the page does: its sentences
# in their order, one language a line, Chinese first, each line 100
# columns at most; the battery's status word in Chinese, and the current's
# way from the status. The log is named once there is one. What it cannot
# read it says it cannot, in words, and it reads only.
new_root
power=$root/sys/class/power_supply
# button_lines: the lines the button prints after the hold's two, from the
# report now.
button_lines() {
	local key
	out=$(report)
	for key in state choice waiting figures advice level said real shown battery current hold_note log; do
		[ -z "$(report_key "${key}_zh")" ] || printf '%s\n%s\n' "$(report_key "${key}_zh")" "$(report_key "${key}_en")"
	done
}
# expect_button_lines: the button's lines are the report's, all of them.
expect_button_lines() {
	local pressed
	pressed=$(on_phone action.sh)
	[ "$(sed -n '3,$p' <<<"$pressed" | head -n "$(button_lines | wc -l)")" = "$(button_lines)" ] ||
		fail "the button does not lay out the report: $pressed
--- report: $out"
	printf '%s\n' "$pressed"
}
set_battery "$root" raw=9962 shown=100 percent=100 status=Charging current=-250000
out=$(expect_button_lines)
if grep -q "$log_path" <<<"$out"; then fail "named a log there is not yet: $out"; fi
boot
wait_for "the daemon to start" up
out=$(expect_button_lines)
[ "$(wc -l <<<"$out")" -eq 18 ] || fail "not eighteen lines: $out"
while IFS= read -r line; do
	[ "$(columns "$line")" -le 100 ] || fail "a line too long for a phone: $line"
done <<<"$out"
expect_match "$out" "^日志：$log_path
Log: $log_path$" "the log, last"
# The way it flows follows the status, not the sign.
while IFS='|' read -r status current zh en; do
	set_battery "$root" "status=$status" "current=$current"
	out=$(on_phone action.sh)
	expect_match "$out" "^电流：$zh
Current: $en$" "$status with $current"
done <<'TABLE'
Charging|-250000|250 mA，充电（current_now：-250000）|250 mA, charging \(current_now: -250000\)
Charging|250000|250 mA，充电（current_now：250000）|250 mA, charging \(current_now: 250000\)
Discharging|-250000|250 mA，放电（current_now：-250000）|250 mA, discharging \(current_now: -250000\)
Full|0|0 mA（current_now：0）|0 mA \(current_now: 0\)
Not charging|-1500|1.5 mA，未充电（current_now：-1500）|1.5 mA, not charging \(current_now: -1500\)
Unknown|1500|1.5 mA（current_now：1500）|1.5 mA \(current_now: 1500\)
TABLE
rm "$power/bms/capacity_raw" "$power/battery/current_now"
before=$(ls -lR --full-time "$root/sys")
out=$(expect_button_lines)
expect_match "$out" "^Current: current_now cannot be read$" "a missing current"
if grep -q '?' <<<"$out"; then fail "a figure not read shown as ?: $out"; fi
[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
stop_daemon 10
out=$(expect_button_lines)
# With no file on record and none on the phone, it says so.
rm "$power/bms/real_capacity" "$root/data/adb/corvelle/state"
out=$(expect_button_lines)
