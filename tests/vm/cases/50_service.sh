# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The boot script on a good phone: corvelle runs, publishes, and the
# report reads the driver's figures; the bms device gone, it stops, and
# the list, the state and the report say so. The log follows.
service() {
	sh $moddir/service.sh
	list_shows "^【运行中，精确到 0.01% / Running, precise to 0.01 %】"
	held "service.sh: running"
	expect "service.sh: the daemon publishes" "$(next_publish)" 50
	# The report that the action button and the WebUI page read, on the driver's files.
	driver_reads Charging 120000 7313 73
	next_publish >/dev/null
	report=$(sh $moddir/report.sh)
	case $report in
	*"state=running"*"source=/sys/class/power_supply/bms/capacity_raw"*"real_file=bms/capacity_raw"*"real=7313"*"real_percent=73.13 %"*"shown=73"*"status=Charging"*"current=120000"*"hold=on"*) held "report.sh: running, with the driver's figures" ;;
	*) fail "report.sh said: $report" ;;
	esac
	echo 1 >$params/unregister_bms
	list_shows "^【已停止"
	recorded exit_status=2
	held "service.sh: stopped with status 2"
	report=$(sh $moddir/report.sh)
	case $report in
	*"state=stopped"*"exit_status=2"*"why_en="*"level_after=frozen"*"level_shown=73"*"real_file=bms/capacity_raw"*"real=?"*"shown=73"*) held "report.sh: stopped, and the bms device gone" ;;
	*) fail "report.sh said: $report" ;;
	esac
}
block "service.sh" service
sleep 1
echo "VMTEST log:"
sed 's/^/VMTEST   /' $log
