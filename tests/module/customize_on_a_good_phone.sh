# shellcheck shell=bash
# On a phone with every file, the installer says what it found and what
# corvelle will follow, in both languages, warns of nothing, changes
# nothing under /sys, shows the installed state and makes corvelle
# executable.
new_root
power=$root/sys/class/power_supply
chmod 644 "$power/battery/capacity"
before=$(ls -lR --full-time "$root/sys")
out=$(install arm64 true) || fail "refused a phone with everything: $out"
expect_match "$out" "^- corvelle will follow capacity_raw: capacity_raw 5000 reads as hundredths of the gauge's 50 % .battery/capacity; real_capacity 50 %.$" "both sources"
expect_match "$out" "^- corvelle 将跟随 capacity_raw：capacity_raw 为 5000，是电量计 50 %（battery/capacity，real_capacity 50 %）的百分之一单位$" "both sources, in Chinese"
expect_match "$out" "^- Battery files present: battery/status, battery/current_now, battery/capacity$" "the battery files"
if grep -q 'write permission' <<<"$out"; then fail "warned of a writable capacity"; fi
[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
expect_state "^【已安装，重启后启动 / installed; starts at the next boot】$"
[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"
