# shellcheck shell=bash
# A boot that starts nothing posts one notification that says why and what
# the level shown is.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" shown=64
boot
wait_for "the notification" posted 1
expect_post 1 "corvelle 未启动 / corvelle not started" "未启动：本机没有 bms/capacity_raw 或 bms/real_capacity。显示的电量（64 %）是系统自己的，corvelle 不会更新它。日志：$log_path
Not started: neither bms/capacity_raw nor bms/real_capacity exists. The level shown (64 %) is the system's own; corvelle does not update it. Log: $log_path" 2000
expect_state "^【未启动："
