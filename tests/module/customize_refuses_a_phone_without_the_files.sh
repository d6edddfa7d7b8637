# shellcheck shell=bash
# The installer refuses a phone with neither real-capacity file, or
# without any of the three battery files, and names what is missing.
new_root
power=$root/sys/class/power_supply
rm "$power/bms/capacity_raw" "$power/bms/real_capacity"
if out=$(install arm64 true); then fail "installed without a real-capacity file: $out"; fi
expect_match "$out" "^! 本机没有 /sys/class/power_supply/bms/capacity_raw 或 /sys/class/power_supply/bms/real_capacity.* / This phone has neither /sys/class/power_supply/bms/capacity_raw nor /sys/class/power_supply/bms/real_capacity: corvelle cannot work here$" "no source"
set_battery "$root" raw=5000
for file in status current_now capacity; do
	mv "$power/battery/$file" "$root/tmp/$file"
	if out=$(install arm64 true); then fail "installed without battery/$file: $out"; fi
	expect_match "$out" "^! 本机缺少电池文件：/sys/class/power_supply/battery/$file，.* / This phone lacks the battery file\\(s\\): /sys/class/power_supply/battery/$file; corvelle cannot work here$" "no battery/$file"
	mv "$root/tmp/$file" "$power/battery/$file"
done
rm "$power/battery/status" "$power/battery/capacity"
if out=$(install arm64 true); then fail "installed without two battery files: $out"; fi
expect_match "$out" "This phone lacks the battery file\\(s\\): /sys/class/power_supply/battery/status /sys/class/power_supply/battery/capacity;" "two missing"
