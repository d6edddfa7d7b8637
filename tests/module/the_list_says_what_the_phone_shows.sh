# shellcheck shell=bash
# The module list's card says what the phone shows after a stop, for each
# way the level was left: the phone's own level where the module keeps it,
# or where corvelle never wrote one (as when it ends at its start), and
# stuck till reboot only where nothing can set it right; in the phone's own
# language, Chinese for every zh locale (zh-CN, zh-TW as well as zh),
# English for any other, both where the phone names none.
new_root
state=$root/data/adb/corvelle/state
at='2026-12-24 09:12:30'
raw=/sys/class/power_supply/bms/capacity_raw
en_fixed="Action button: hold on or off."
zh_fixed="操作按钮：开关满电保持。"
own="【已停止，显示手机自己的电量 / Stopped; showing the phone's own level】 $zh_fixed $en_fixed"
stuck="【已停止，电量停住直到重启 / Stopped; the level is stuck till reboot】 $zh_fixed $en_fixed"
# NAME|STATE FILE|THE CARD, with no locale set.
while IFS='|' read -r name lines want; do
	[ -n "$name" ] || continue
	printf '%b\n' "$lines" >"$state"
	got=$(with_lib list_text)
	[ "$got" = "$want" ] || fail "$name: the list shows: $got
not: $want"
done <<TABLE
kept in step|state=stopped\nexit_status=2\nwhen=$at\nsource=$raw\nlevel_after=kept\nlevel_shown=55|$own
given back, as an older version said|state=stopped\nexit_status=2\nwhen=$at\nsource=$raw\nlevel_after=own\nlevel_shown=55|$own
never written|state=stopped\nexit_status=231\nwhen=$at\nsource=$raw\nlevel_after=not_written\nlevel_shown=64|$own
left as written|state=stopped\nexit_status=10\nwhen=$at\nsource=$raw\nlevel_after=frozen\nlevel_shown=61|$stuck
refused|state=stopped\nexit_status=4\nwhen=$at\nsource=$raw\nlevel_after=unchanged\nlevel_shown=?|$stuck
not recorded|state=stopped\nexit_status=2\nwhen=$at\nsource=$raw|【已停止 / Stopped】 $zh_fixed $en_fixed
ended with the scripts|state=running\npid=999999\nrunner=999998\nsince=$at\nsource=$raw\nboot=$(cat /proc/sys/kernel/random/boot_id)|$stuck
TABLE

# A boot whose corvelle ends at its start, having written nothing: the
# phone shows its own level, and the card says so once the runner has
# recorded what became of it.
rm -f "$state"
stop_at_start 231
recorded() { grep -q '^level_after=' <<<"$(state_file)"; }
wait_for "the state to say what became of the level" recorded
grep -qx 'level_after=not_written' <<<"$(state_file)" || fail "the state after a stop at the start: $(state_file)"
wait_for "the list to show the state" listed_now
[ "$(description)" = "$own" ] || fail "after a stop at the start, the list shows: $(description)
not: $own"

# The card's language: persist.sys.locale, else ro.product.locale. set_prop
# NAME VALUE: what the phone's getprop answers for NAME (nothing if empty).
set_prop() {
	if [ -n "$2" ]; then echo "$2" >"$root/tmp/prop.$1"; else rm -f "$root/tmp/prop.$1"; fi
}
printf '%s\n' state=stopped exit_status=10 "when=$at" "source=$raw" level_after=frozen level_shown=61 >"$state"
while IFS='|' read -r persist product want; do
	set_prop persist.sys.locale "$persist"
	set_prop ro.product.locale "$product"
	got=$(with_lib list_text)
	[ "$got" = "$want" ] || fail "persist.sys.locale '$persist', ro.product.locale '$product': the list shows: $got
not: $want"
done <<TABLE
zh-CN||【已停止，电量停住直到重启】 $zh_fixed
zh-TW||【已停止，电量停住直到重启】 $zh_fixed
zh||【已停止，电量停住直到重启】 $zh_fixed
en-US||【Stopped; the level is stuck till reboot】 $en_fixed
fr-FR||【Stopped; the level is stuck till reboot】 $en_fixed
|zh-CN|【已停止，电量停住直到重启】 $zh_fixed
en-US|zh-CN|【Stopped; the level is stuck till reboot】 $en_fixed
||$stuck
TABLE
