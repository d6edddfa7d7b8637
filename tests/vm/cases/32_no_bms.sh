# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# A driver's fault: no bms device at all, at the start: status 231.
no_bms() {
	load bms=0
	start $power/bms/capacity_raw
	expect "no bms: status" "$(ended)" 231
	expect "no bms: message" "$(cat /tmp/out)" "无法找到/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
}
block "no bms" no_bms
