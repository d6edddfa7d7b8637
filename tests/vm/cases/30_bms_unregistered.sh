# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# A driver's fault: the bms device unregistered mid-run ends corvelle
# with status 2 and its one line.
bms_unregistered() {
	load
	start $power/bms/capacity_raw
	next_publish >/dev/null
	echo 1 >$params/unregister_bms
	expect "bms unregistered mid-run: status" "$(ended)" 2
	expect "bms unregistered mid-run: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
}
block "bms unregistered mid-run" bms_unregistered
