# shellcheck shell=bash
# One language a line, Chinese first; what the press does while corvelle
# does not run; the battery's status words in Chinese with the kernel's
# beside them, and the current's way from the status.
new_root
power=$root/sys/class/power_supply
set_battery "$root" raw=9962 shown=100 percent=100 status=Charging current=-250000
out=$(on_phone action.sh)
expect_match "$out" "^corvelle 未启动：安装后尚未启动，下次开机时启动，详见 /data/adb/corvelle/corvelle.log
corvelle not started: not started since it was installed; it starts at the next boot; /data/adb/corvelle/corvelle.log says more$" "not started yet"
expect_match "$out" "^（corvelle 未运行：满电保持的开关在它运行后生效）
\\(corvelle is not running: the hold's switch takes effect once it runs\\)$" "the press while it does not run"
boot
wait_for "the daemon to start" up
pid=$(cat "$root$standin_running")
out=$(on_phone action.sh)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 10 ] || fail "not ten lines: $out"
too_long=$(awk 'length($0) > 120' <<<"$out")
[ -z "$too_long" ] || fail "lines too long for a phone: $too_long"
expect_match "$out" "^满电保持已开启：" "the hold's new state, after the first press switched it off"
expect_match "$out" "^corvelle 运行中：PID $pid，自 $when:[0-9]{2} 起，跟随 capacity_raw
corvelle running: pid $pid, since $when:[0-9]{2}, on capacity_raw$" "running"
expect_match "$out" "^依据：capacity_raw 为 9962，是电量计 100 %（battery/capacity，real_capacity 100 %）的百分之一单位
because: capacity_raw 9962 reads as hundredths of the gauge's 100 % \\(battery/capacity; real_capacity 100 %\\)$" "why that file"
if grep -q '未运行' <<<"$out"; then fail "said it does not run: $out"; fi
expect_match "$out" "^实际电量 bms/capacity_raw：9962（99.62 %）；battery/capacity：100
real capacity bms/capacity_raw: 9962 \\(99.62 %\\); battery/capacity: 100$" "the levels"
expect_match "$out" "^电池状态：充电中（Charging），电流：250 mA，充电（current_now：-250000）
battery status: Charging, current: 250 mA, charging \\(current_now: -250000\\)$" "the battery"
# The way it flows follows the status, not the sign.
while IFS='|' read -r status current zh en; do
	set_battery "$root" "status=$status" "current=$current"
	out=$(on_phone action.sh)
	expect_match "$out" "^电池状态：$zh
battery status: $en$" "$status with $current"
done <<'TABLE'
Charging|250000|充电中（Charging），电流：250 mA，充电（current_now：250000）|Charging, current: 250 mA, charging \(current_now: 250000\)
Discharging|-250000|放电中（Discharging），电流：250 mA，放电（current_now：-250000）|Discharging, current: 250 mA, discharging \(current_now: -250000\)
Full|0|已充满（Full），电流：0 mA（current_now：0）|Full, current: 0 mA \(current_now: 0\)
Not charging|-1500|未充电（Not charging），电流：1.5 mA，未充电（current_now：-1500）|Not charging, current: 1.5 mA, not charging \(current_now: -1500\)
Unknown|1500|Unknown，电流：1.5 mA（current_now：1500）|Unknown, current: 1.5 mA \(current_now: 1500\)
TABLE
# What it cannot read it says it cannot, and it reads only.
rm "$power/bms/capacity_raw" "$power/battery/current_now"
before=$(ls -lR --full-time "$root/sys")
out=$(on_phone action.sh)
expect_match "$out" "^real capacity bms/capacity_raw: \\?; battery/capacity: 100$" "the source it follows, gone"
expect_match "$out" "current_now: \\?$" "a missing current"
[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
stop_daemon 10
out=$(on_phone action.sh)
expect_match "$out" "^corvelle 已停止：退出状态 10（无法读取 battery/status），${kept_zh/50/100}，详见 /data/adb/corvelle/corvelle.log
corvelle stopped with exit status 10 \\(cannot read battery/status\\); ${kept_en/50/100}; /data/adb/corvelle/corvelle.log says more$" "stopped"
expect_match "$out" "^（corvelle 未运行" "the press once it stopped"
expect_match "$out" "^real capacity bms/capacity_raw: \\?; battery/capacity: 100$" "the source it followed, gone"
# With no file on record and none on the phone, it says so.
rm "$power/bms/real_capacity" "$root/data/adb/corvelle/state"
out=$(on_phone action.sh)
expect_match "$out" "^real capacity: neither bms/capacity_raw nor bms/real_capacity exists; battery/capacity: 100$" "no source"
