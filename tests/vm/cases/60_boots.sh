# shellcheck shell=dash
# shellcheck disable=SC2034,SC2086,SC2154 # init.sh's paths, fixed and without spaces; boot_raw and boot_percent are its boot_module's
# The families of gauges: which file service.sh starts corvelle on, from
# what capacity_raw holds beside the gauge's own percent, and what becomes
# of battery/capacity when corvelle ends.
# boots_as NAME RAW PERCENT OPTIONS LIST FOUND THEN: boot_module with
# OPTIONS on RAW and PERCENT, and the module list then shows LIST and the
# state records FOUND; then THEN, one of published LEVEL,
# nothing_written, started_once_raw_reads RAW LEVEL, or nothing (-).
boots_as() {
	name=$1 boot_raw=$2 boot_percent=$3 options=$4 list=$5 found=$6 then=$7
	# shellcheck disable=SC2086 # the options, a word each
	boot_module $options
	list_shows "$list"
	recorded "$found"
	held "$name"
	# shellcheck disable=SC2086 # the verb and its arguments
	[ "$then" = - ] || $then
}
published() { expect "$name: published" "$(next_publish)" "$1"; }
nothing_written() { expect "$name: nothing written" "$(writes)" 0; }
# started_once_raw_reads RAW LEVEL: once capacity_raw reads RAW, the module
# starts corvelle at its next look, which publishes LEVEL.
started_once_raw_reads() {
	echo "$1" >$params/capacity_raw
	list_shows "^【运行中，精确到 0.01%"
	held "$name: started at the next look"
	published "$2"
}
# RAW|PERCENT|OPTIONS|LIST|FOUND|THEN|NAME, a boot a row; a line of prose
# between them says what the rows after it try.
while IFS='|' read -r row_raw row_percent row_options row_list row_found row_then row_name; do
	[ -n "$row_name" ] || continue
	block "$row_name" boots_as "$row_name" "$row_raw" "$row_percent" "$row_options" "$row_list" "$row_found" "$row_then"
done <<'BOOTS'
The 0-255 byte (7800 hundredths show as 199) with real_capacity: corvelle follows real_capacity;
without it, not started, and why
7800|78|raw_scale=1|^【运行中，只有整数百分比|found=byte alone bms/capacity|published 78|byte-scale capacity_raw beside real_capacity: follows real_capacity
7800|78|raw_scale=1 bms_percent=0|^【未启动|found=byte none bms/capacity|nothing_written|byte-scale capacity_raw alone: not started
The same byte on the charger at boot with vbatt_low: the gauge's 0 tells no scale, so the module
waits, and never takes 199 for 1.99 %
7800|78|raw_scale=1 bms_percent=0 vbatt_low=1|^【等待|found=both none bms/capacity|nothing_written|byte-scale capacity_raw beside vbatt_low's 0: waits
Hundredths only while charging, read while discharging: 7800 as 78 x 100
7800|78|raw_scale=2 bms_percent=0|^【运行中，精确到 0.01%|found=hundredths - bms/capacity|-|hundredths while charging, at rest: follows capacity_raw
A byte beside a lagging gauge: byte 31 (12 %) beside a bms/capacity of 3; alone, the module waits
1200|12|raw_scale=1 gauge_lag=9|^【运行中，只有整数百分比|found=byte alone bms/capacity|-|a byte beside a lagging gauge and real_capacity: follows real_capacity
1200|12|raw_scale=1 gauge_lag=9 bms_percent=0|^【等待|found=both none bms/capacity|nothing_written|a byte beside a lagging gauge alone: waits
QGauge's INT_MIN before its first reading: the module waits, and starts at its next look once the
gauge has a reading
-2147483648|50|bms_percent=0|^【等待|found=raw_error none bms/capacity|started_once_raw_reads 5000 50|INT_MIN at boot: waits
A driver that refuses every write: not started, and nothing written
7800|78|read_only_capacity=1|^【未启动|found=read_only_capacity|nothing_written|a refusing driver: not started, and said so
BOOTS
