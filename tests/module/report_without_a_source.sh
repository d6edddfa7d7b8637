# shellcheck shell=bash
# A boot that finds no real-capacity file yet: the report gives the reason
# in both languages, that the driver may not be up, and no file to read
# the real level from.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
boot
out=$(report)
reason=$(with_lib 'not_yet_words && printf "%s\n%s\n" "$reason_zh" "$reason_en"')
expect_keys state=waiting "why_zh=${reason%%$'\n'*}" "why_en=${reason#*$'\n'}" \
	"figures_en=neither bms/capacity_raw nor bms/real_capacity exists" real_file=? real=?
