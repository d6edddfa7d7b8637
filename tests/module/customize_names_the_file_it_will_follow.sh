# shellcheck shell=bash
# The installer runs the boot's own check on the figures of the moment:
# real_capacity alone, capacity_raw alone, a 0-255 byte with nothing to
# follow in its place (it installs, and says corvelle would not start), a
# gauge with no reading yet (it says corvelle would wait);
# and it says when the current is positive while charging, which ends the
# full-charge hold at once.
new_root
power=$root/sys/class/power_supply
rm "$power/bms/capacity_raw"
out=$(install arm64 true) || fail "refused real_capacity alone: $out"
expect_match "$out" "^- corvelle will follow real_capacity: this phone has real_capacity alone \\(whole percent\\)$" "real_capacity alone"
set_battery "$root" raw=5000 && rm "$power/bms/real_capacity"
out=$(install arm64 true) || fail "refused capacity_raw alone: $out"
expect_match "$out" "^- corvelle will follow capacity_raw: capacity_raw 5000 reads as hundredths" "capacity_raw alone"
expect_match "$out" "^- corvelle starts at every boot" "that it starts"
set_battery "$root" raw=128 gauge=50
out=$(install arm64 true) || fail "refused a byte-scale capacity_raw: $out"
reason=$(chosen)
grep -qxF -- "! With this phone's figures now, corvelle would not start: ${reason#*$'\n'}" <<<"$out" || fail "the byte scale: $out"
grep -qxF -- "! 按本机此刻的读数，corvelle 不会启动：${reason%%$'\n'*}" <<<"$out" || fail "the byte scale, in Chinese: $out"
# One statement, true for this phone: not that it starts at every boot.
if grep -q -e "starts at every boot" -e "每次开机启动" <<<"$out"; then fail "said corvelle starts, where it cannot: $out"; fi
expect_match "$out" "^- Every boot checks again" "what the boot does here"
# Figures that cannot tell yet: it installs, and says corvelle will wait.
set_battery "$root" raw=-2147483648
out=$(install arm64 true) || fail "refused a gauge with no reading: $out"
expect_match "$out" "^! With this phone's figures now, corvelle would wait: capacity_raw reads -2147483648, an error code: the gauge has no reading yet, and this phone has no real_capacity; after the boot it checks again every minute and starts as soon as it can tell$" "the wait"
expect_match "$out" "^! 按本机此刻的读数，corvelle 会先等待：capacity_raw 读数为 -2147483648，是错误码" "the wait, in Chinese"
set_battery "$root" raw=5000 && rm "$power/bms/capacity"
set_battery "$root" status=Charging current=1200000
out=$(install arm64 true) || fail "refused a positive charging current: $out"
expect_match "$out" "^! On this phone current_now is positive while charging \\(1200000\\): .* ends as soon as the battery is full, and shows 100$" "the positive current"
expect_match "$out" "^! 本机充电时 current_now 为正（1200000）" "the positive current, in Chinese"
# Zero is not positive, nor is a current into the battery.
for current in -1200000 0; do
	set_battery "$root" status=Charging "current=$current"
	out=$(install arm64 true)
	if grep -q 'positive' <<<"$out"; then fail "a charging current of $current called positive: $out"; fi
done
