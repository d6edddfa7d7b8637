# shellcheck shell=bash
# When corvelle ends, battery/capacity goes back to the driver: -1, and
# where that does not read back as a percentage (a plain file keeps the
# -1 as it is) the gauge's own whole percent, once: bms/capacity, else
# real_capacity, else capacity_raw rounded, else the figure that was
# there. Never a -1 left behind. What a driver makes of the -1 only a
# real kernel shows (the VM test); here the words for each outcome.
while IFS='|' read -r gauge percent raw source written; do
	new_root
	power=$root/sys/class/power_supply
	set_battery "$root" "gauge=$gauge" "percent=$percent" "raw=$raw" shown=57
	[ "$gauge" != - ] || rm "$power/bms/capacity"
	[ "$percent" != - ] || rm "$power/bms/real_capacity"
	in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh &&
		give_back 2 "$1" && printf "%s %s\n" "$level_after" "$level_shown"' sh "/sys/class/power_supply/bms/$source" >"$root/tmp/given"
	[ "$(cat "$root/tmp/given")" = "frozen $written" ] || fail "$gauge $percent $raw: $(cat "$root/tmp/given"), not frozen at $written"
	[ "$(cat "$power/battery/capacity")" = "$written" ] || fail "battery/capacity is $(cat "$power/battery/capacity")"
	cleanup
done <<'TABLE'
61|55|5600|capacity_raw|61
-|55|5600|capacity_raw|55
-|-|5649|capacity_raw|56
-|-|5650|capacity_raw|57
-|-|10049|capacity_raw|100
-|-|200|real_capacity|57
-|-|abc|capacity_raw|57
TABLE
# The words of each outcome, in both languages.
new_root
words() {
	in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh &&
		level_after=$1 level_shown=$2 && level_words && printf "%s|%s\n" "$level_zh" "$level_en"' sh "$@"
}
[ "$(words own 55)" = "手机重新显示自己的电量：55 %|the phone shows its own level again: 55 %" ] || fail "own: $(words own 55)"
[ "$(words frozen 55)" = "显示的电量停在 55 %，不再更新|the level shown is frozen at 55 % and no longer updated" ] || fail "frozen: $(words frozen 55)"
[ "$(words unchanged '?')" = "无法交还驱动自己的电量，battery/capacity 读数为 ?|the driver's own level could not be given back; battery/capacity reads ?" ] ||
	fail "unchanged: $(words unchanged '?')"
[ "$(words not_written 64)" = "corvelle 没有写入过电量，显示的 64 % 是系统自己的|nothing was written to battery/capacity, and the level shown, 64 %, is the system's own" ] ||
	fail "not_written: $(words not_written 64)"
[ "$(words '' 64)" = "显示的电量不再更新|the level shown is no longer updated" ] || fail "a state from before: $(words '' 64)"
# A start-up exit leaves battery/capacity alone.
in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh && give_back 231 x'
[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 50 ] || fail "a start-up exit wrote battery/capacity"
