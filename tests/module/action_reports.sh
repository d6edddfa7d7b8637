# shellcheck shell=bash
# The action button lays out the report, as the page does: its sentences
# in their order, one language a line, Chinese first, each line short
# enough for a phone; the battery's status word in Chinese with the
# kernel's beside it, and the current's way from the status. The log is
# named once there is one. What it cannot read it says it cannot, and it
# reads only.
new_root
power=$root/sys/class/power_supply
# laid_out: the lines the button prints after the hold's two, from the
# report now.
laid_out() {
	local key
	out=$(report)
	for key in state advice level choice; do
		[ -z "$(report_key "${key}_zh")" ] || printf '%s\n%s\n' "$(report_key "${key}_zh")" "$(report_key "${key}_en")"
	done
	[ -z "$(report_key hold_note_zh)" ] || printf '%s\n%s\n' "（$(report_key hold_note_zh)）" "($(report_key hold_note_en))"
	printf '%s\n' "$(report_key real_zh)" "$(report_key real_en)" "$(report_key shown_zh)" "$(report_key shown_en)"
}
# expect_laid_out: the button's lines are the report's, then the battery's.
expect_laid_out() {
	local pressed
	pressed=$(on_phone action.sh)
	[ "$(sed -n '3,$p' <<<"$pressed" | head -n "$(laid_out | wc -l)")" = "$(laid_out)" ] ||
		fail "the button does not lay out the report: $pressed
--- report: $out"
	printf '%s\n' "$pressed"
}
set_battery "$root" raw=9962 shown=100 percent=100 status=Charging current=-250000
out=$(expect_laid_out)
if grep -q "$log_path" <<<"$out"; then fail "named a log there is not yet: $out"; fi
boot
wait_for "the daemon to start" up
out=$(expect_laid_out)
[ "$(wc -l <<<"$out")" -eq 14 ] || fail "not fourteen lines: $out"
too_long=$(awk 'length($0) > 120' <<<"$out")
[ -z "$too_long" ] || fail "lines too long for a phone: $too_long"
expect_match "$out" "^日志：$log_path
Log: $log_path$" "the log, last"
# The way it flows follows the status, not the sign.
while IFS='|' read -r status current zh en; do
	set_battery "$root" "status=$status" "current=$current"
	out=$(on_phone action.sh)
	expect_match "$out" "^电池状态：$zh
Battery status: $en$" "$status with $current"
done <<'TABLE'
Charging|-250000|充电中（Charging），电流：250 mA，充电（current_now：-250000）|Charging, current: 250 mA, charging \(current_now: -250000\)
Charging|250000|充电中（Charging），电流：250 mA，充电（current_now：250000）|Charging, current: 250 mA, charging \(current_now: 250000\)
Discharging|-250000|放电中（Discharging），电流：250 mA，放电（current_now：-250000）|Discharging, current: 250 mA, discharging \(current_now: -250000\)
Full|0|已充满（Full），电流：0 mA（current_now：0）|Full, current: 0 mA \(current_now: 0\)
Not charging|-1500|未充电（Not charging），电流：1.5 mA，未充电（current_now：-1500）|Not charging, current: 1.5 mA, not charging \(current_now: -1500\)
Unknown|1500|Unknown，电流：1.5 mA（current_now：1500）|Unknown, current: 1.5 mA \(current_now: 1500\)
TABLE
rm "$power/bms/capacity_raw" "$power/battery/current_now"
before=$(ls -lR --full-time "$root/sys")
out=$(expect_laid_out)
expect_match "$out" "^Battery status: Unknown, current_now: \\?$" "a missing current"
[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
stop_daemon 10
out=$(expect_laid_out)
# With no file on record and none on the phone, it says so.
rm "$power/bms/real_capacity" "$root/data/adb/corvelle/state"
out=$(expect_laid_out)
