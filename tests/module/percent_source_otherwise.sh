# shellcheck shell=bash
# Without capacity_raw, service.sh starts corvelle on real_capacity.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw"
boot
wait_for "the daemon to start" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/real_capacity ] ||
	fail "started with $(cat "$root$standin_started")"
expect_state "^【运行中：跟随 real_capacity，自 $when 起（本机只有 real_capacity（整数百分比）） / running on real_capacity since $when \\(this phone has real_capacity alone \\(whole percent\\)\\)】$"
