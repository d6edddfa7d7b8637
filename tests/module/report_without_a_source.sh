# shellcheck shell=bash
# A boot that finds no real-capacity file yet: the report gives the reason
# in both languages, that the driver may not be up, and no file to read
# the real level from.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
boot
out=$(report)
expect_keys state=waiting "why_zh=还没有 bms/capacity_raw 或 bms/real_capacity：电池驱动可能还没有就绪" \
	"why_en=neither bms/capacity_raw nor bms/real_capacity exists yet: the battery driver may not be up" real_file=? real=?
