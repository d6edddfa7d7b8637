# shellcheck shell=bash
# A boot that finds no real-capacity file: the report gives the reason in
# both languages, and no file to read the real level from.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
boot
out=$(report)
expect_keys state=not_started "why_zh=本机没有 bms/capacity_raw 或 bms/real_capacity" \
	"why_en=neither bms/capacity_raw nor bms/real_capacity exists" real_file=? real=?
