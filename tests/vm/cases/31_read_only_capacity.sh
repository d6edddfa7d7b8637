# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# A driver's fault: a battery/capacity that refuses every write ends
# corvelle with status 3, and nothing is taken.
read_only_capacity() {
	load read_only_capacity=1
	expect "read-only capacity: no write bit" "$(stat -c %A $power/battery/capacity)" "-r--r--r--"
	start $power/bms/real_capacity
	expect "read-only capacity: status" "$(ended)" 3
	expect "read-only capacity: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/battery/capacity文件，程序强制退出！"
	expect "read-only capacity: nothing taken" "$(writes)" 0
}
block "read-only capacity" read_only_capacity
