# shellcheck shell=bash
# The installer runs the boot's own check on the figures of the moment and
# says what it found, a line each language: real_capacity alone,
# capacity_raw alone, a gauge with no reading yet (it installs, and says
# corvelle would wait). It says when the current is positive while
# charging, which ends the full-charge hold at once; the list and the
# report say so after it, and a later install where it is not says nothing.
new_root
power=$root/sys/class/power_supply
# as_phone CASE: the phone of CASE, from a good one.
as_phone() {
	set_battery "$root" raw=5000 percent=50 shown=50 status=Discharging current=250000
	case $1 in
	real_capacity) rm "$power/bms/capacity_raw" ;;
	capacity_raw) rm "$power/bms/real_capacity" ;;
	coarse_beside_real) set_battery "$root" raw=127 percent=50 shown=50 gauge=50 ;;
	no_reading) set_battery "$root" raw=-2147483648 && rm "$power/bms/real_capacity" ;;
	esac
}
while IFS='|' read -r phone line; do
	new_root
	power=$root/sys/class/power_supply
	as_phone "$phone"
	out=$(install arm64 true) || fail "$phone: refused: $out"
	grep -qxF -- "$line" <<<"$out" || fail "$phone: not '$line' in: $out"
	while IFS= read -r said; do
		[ "$(columns "$said")" -le 100 ] || fail "$phone: a line of over 100 columns: $said"
	done <<<"$out"
	expect_match "$out" "^- corvelle starts at every boot$" "$phone: that it starts"
	if grep -q positive <<<"$out"; then fail "$phone: a current called positive: $out"; fi
done <<'CASES'
real_capacity|- Why: whole percent only
capacity_raw|- Why: precise to 0.01 %
coarse_beside_real|- Why: whole percent only: your battery driver gives only a coarse reading
no_reading|! Why: the battery driver has no reading yet
CASES
expect_match "$out" "^! 按此刻的读数，corvelle 会先等待$" "the wait, in Chinese"
expect_match "$out" "^! 原因：电池驱动还没有读数$" "why it waits, in Chinese"
expect_match "$out" "^! After the boot, it looks again every 60 s and starts as soon as it can$" "what the boot does"

set_battery "$root" raw=5000 status=Charging current=1200000
out=$(install arm64 true) || fail "refused a positive charging current: $out"
expect_match "$out" "^! This phone's charging current reads positive \\(1200000\\): the full-charge hold cannot work here$" "the positive current"
expect_match "$out" "^! 本机充电时电流读数为正（1200000）：满电保持在本机无效$" "the positive current, in Chinese"
note=$(words_of list_note list_note positive)
description_has "【${note%%$'\n'*} / ${note#*$'\n'}】" || fail "the list does not say the hold cannot work: $(description)"
# Nor does it say that the action button switches a hold that cannot work.
if description_has "hold on or off"; then fail "the list offers the switch of a hold that cannot work: $(description)"; fi
# The report says it too, while discharging.
set_battery "$root" status=Discharging current=250000
out=$(report)
hold=$(words_of hold hold on positive)
expect_keys "hold_en=${hold#*$'\n'}"
# Zero is not positive, nor is a current into the battery; such a phone's
# list says nothing of it.
for current in -1200000 0; do
	set_battery "$root" status=Charging "current=$current"
	out=$(install arm64 true)
	if grep -q 'positive' <<<"$out"; then fail "a charging current of $current called positive: $out"; fi
	if description_has "${note%%$'\n'*}"; then fail "the list kept the note: $(description)"; fi
	description_has " 操作按钮：开关满电保持。 Action button: hold on or off.$" ||
		fail "the list does not say what the action button does: $(description)"
done
# The list goes on saying it once corvelle runs, and once it has stopped.
set_battery "$root" status=Charging current=1200000
install arm64 true >/dev/null || fail "refused a positive charging current"
boot
wait_for "the daemon to start" up
expect_listed "【${note%%$'\n'*} / ${note#*$'\n'}】" alone
stop_daemon 2
expect_listed "【${note%%$'\n'*} / ${note#*$'\n'}】" alone
