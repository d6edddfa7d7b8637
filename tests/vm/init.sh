#!/bin/busybox sh
# shellcheck shell=dash
# The VM test's /init: the shipped daemon and the module's scripts, taken out
# of the zip, on a real arm64 kernel against the stand-in battery driver.
# Each check prints one line on the serial console, "VMTEST ok ..." or
# "VMTEST FAIL ...", and the last line is "VMTEST RESULT passed=N failed=M";
# then the VM powers off. The kernel's command line says which page size it
# runs with (vmtest.page=4096 or 16384).
#
# In the initramfs: /bin/busybox, /corvelle-module/ (the zip's files),
# /corvelle-4k (the same daemon linked for 4 KB pages),
# /corvelle_test_battery.ko.

/bin/busybox mkdir -p /proc /sys /dev /tmp /usr/bin /usr/sbin /sbin
/bin/busybox --install -s
export PATH=/bin:/sbin:/usr/bin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev 2>/dev/null
mount -t tmpfs tmpfs /tmp
exec </dev/console >/dev/console 2>&1

page=$(sed -n 's/.*vmtest\.page=\([0-9]*\).*/\1/p' /proc/cmdline)
params=/sys/module/corvelle_test_battery/parameters
power=/sys/class/power_supply
moddir=/data/adb/modules/corvelle
daemon=$moddir/corvelle
marker=/data/adb/corvelle/no_trickle
passed=0
failed=0

ok() {
	passed=$((passed + 1))
	echo "VMTEST ok $*"
}
bad() {
	failed=$((failed + 1))
	echo "VMTEST FAIL $*"
}
# expect WHAT GOT WANT
expect() {
	if [ "$2" = "$3" ]; then ok "$1: $2"; else bad "$1: got '$2', want '$3'"; fi
}

# load [OPTION...]: the stand-in driver, freshly loaded with OPTIONs.
load() {
	rmmod corvelle_test_battery 2>/dev/null
	insmod /corvelle_test_battery.ko "$@" || bad "insmod $*"
}
# battery STATUS CURRENT RAW PERCENT: the readings the next cycle sees.
battery() {
	case $1 in
	Charging) echo 1 ;;
	Discharging) echo 2 ;;
	Full) echo 4 ;;
	esac >$params/status
	echo "$2" >$params/current_now
	echo "$3" >$params/capacity_raw
	echo "$4" >$params/real_capacity
}
writes() { cat $params/capacity_writes; }
# next_publish: waits for the daemon's next write of battery/capacity (a
# cycle is five seconds) and prints the level the driver took.
next_publish() {
	before=$(writes)
	tries=0
	while [ "$(writes)" = "$before" ] && [ $tries -lt 120 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
	if [ "$(writes)" = "$before" ]; then
		echo "nothing"
	else
		cat $power/battery/capacity
	fi
}
# level_becomes LEVEL: waits up to 15 seconds for battery/capacity to read
# LEVEL (the daemon writes, and the module keeps it in step, every five
# seconds); prints what it reads.
level_becomes() {
	tries=0
	while [ "$(cat $power/battery/capacity)" != "$1" ] && [ $tries -lt 150 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
	cat $power/battery/capacity
}
# start SOURCE: the daemon in the background; its output goes to
# /tmp/out, its exit status to /tmp/status.
start() {
	rm -f /tmp/out /tmp/status
	(
		"$daemon" "$1" >/tmp/out 2>&1
		echo $? >/tmp/status
	) &
	runner=$!
}
pid_of_daemon() { pidof corvelle | cut -d' ' -f1; }
# ended: waits up to 12 seconds for the daemon to end; prints its status.
ended() {
	tries=0
	while [ ! -s /tmp/status ] && [ $tries -lt 120 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
	cat /tmp/status 2>/dev/null || echo "still running"
}
stop() {
	kill "$(pid_of_daemon)" 2>/dev/null
	wait "$runner" 2>/dev/null
}

mkdir -p /data/adb/corvelle $moddir
cp -a /corvelle-module/. $moddir/
echo "VMTEST kernel $(uname -r), $page-byte pages"

# The same code linked for 4 KB pages only starts where pages are 4 KB:
# without an argument it asks for one and ends with status 7.
/corvelle-4k >/dev/null 2>&1
status=$?
if [ "$page" = 4096 ]; then
	expect "4 KB build on 4 KB pages" "$status" 7
elif [ "$status" != 7 ]; then
	ok "4 KB build refused on $page-byte pages: status $status"
else
	bad "4 KB build ran on $page-byte pages"
fi
"$daemon" >/dev/null 2>&1
expect "shipped build starts" "$?" 7

# A charge through the hold, cycle by cycle: STATUS CURRENT RAW PERCENT, then
# what the raw and the percent source publish.
cat >/tmp/charge <<'STEPS'
Discharging 250000 9000 90 90 90 below full
Charging -400000 9962 100 99 99 full while current flows in: held
Charging 0 9980 100 100 100 current zero: latched
Discharging 250000 9990 100 100 100 unplugged while latched
Discharging 250000 9949 99 99 99 below full: released
Discharging 250000 9960 100 99 99 full again, unlatched and discharging: held
marker 250000 9960 100 100 100 marker created: 100 at once
nomarker 250000 9960 100 99 99 marker removed: held again
STEPS
for source in capacity_raw real_capacity; do
	load
	rm -rf "$marker"
	first=1
	while read -r status current raw percent shows_raw shows_percent what; do
		case $status in
		marker) : >"$marker" ;;
		nomarker) rm -f "$marker" ;;
		*) battery "$status" "$current" "$raw" "$percent" ;;
		esac
		if [ $first = 1 ]; then
			start $power/bms/$source
			first=0
		fi
		want=$shows_raw
		[ $source = capacity_raw ] || want=$shows_percent
		expect "$source, $what" "$(next_publish)" "$want"
	done </tmp/charge
	if [ $source = capacity_raw ]; then
		pid=$(pid_of_daemon)
		rss=$(awk '/^Rss:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		anon=$(awk '/^Anonymous:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		echo "VMTEST MEMORY page=$page rss_kb=$rss anon_kb=$anon"
	fi
	stop
done

# The faults a driver can give.
load
start $power/bms/capacity_raw
next_publish >/dev/null
echo 1 >$params/unregister_bms
expect "bms unregistered mid-run: status" "$(ended)" 2
expect "bms unregistered mid-run: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"

load read_only_capacity=1
expect "read-only capacity: no write bit" "$(stat -c %A $power/battery/capacity)" "-r--r--r--"
start $power/bms/real_capacity
expect "read-only capacity: status" "$(ended)" 3
expect "read-only capacity: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/battery/capacity文件，程序强制退出！"
expect "read-only capacity: nothing taken" "$(writes)" 0

load bms=0
start $power/bms/capacity_raw
expect "no bms: status" "$(ended)" 231
expect "no bms: message" "$(cat /tmp/out)" "无法找到/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"

# The module on the same attributes: the installer with the root manager's
# functions stood in for, then the boot script.
install() {
	# shellcheck disable=SC2016 # the installer's script, for the shell it starts
	env ARCH=arm64 BOOTMODE=true MODPATH=$moddir sh -c '
		ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		. "$MODPATH/customize.sh"' 2>&1
}
load bms=0
out=$(install)
status=$?
expect "customize.sh without bms: refused" "$status" 1
case $out in
*"! corvelle cannot serve this phone"*"! Why: this phone has no real-level file") ok "customize.sh without bms: says why" ;;
*) bad "customize.sh without bms said: $out" ;;
esac
load read_only_capacity=1
out=$(install)
expect "customize.sh on a read-only capacity: refused" "$?" 1
case $out in
*"! Why: this phone does not let the level shown be written") ok "customize.sh says why it refuses a read-only capacity" ;;
*) bad "customize.sh did not say why: $out" ;;
esac
load bms_percent=0
out=$(install)
expect "customize.sh on a good phone: installs" "$?" 0
case $out in
*"The battery files are present"*"corvelle will follow capacity_raw"*"Why: precise to 0.01 %"*) ok "customize.sh reports the phone" ;;
*) bad "customize.sh said: $out" ;;
esac
case $out in
*"cannot be written"*) bad "customize.sh warned of a writable capacity" ;;
*) ok "customize.sh: no warning on a writable capacity" ;;
esac

description() { sed -n 's/^description=//p' $moddir/module.prop; }
# shown PATTERN: waits up to 15 seconds for the module list to show PATTERN.
shown() {
	tries=0
	until description | grep -q "$1"; do
		[ $tries -lt 150 ] || return 1
		sleep 0.1
		tries=$((tries + 1))
	done
}
# recorded TEXT: the state file holds TEXT, the figures the list leaves out.
recorded() { grep -qF "$1" /data/adb/corvelle/state; }
sh $moddir/service.sh
if shown "^【运行中，精确到 0.01% / Running, precise to 0.01 %】"; then ok "service.sh: running"; else bad "service.sh: $(description)"; fi
expect "service.sh: the daemon publishes" "$(next_publish)" 50
# The report that the action button and the WebUI page read, on the driver's files.
battery Charging 120000 7313 73
next_publish >/dev/null
report=$(sh $moddir/report.sh)
case $report in
*"state=running"*"source=/sys/class/power_supply/bms/capacity_raw"*"real_file=bms/capacity_raw"*"real=7313"*"real_percent=73.13 %"*"shown=73"*"status=Charging"*"current=120000"*"hold=on"*) ok "report.sh: running, with the driver's figures" ;;
*) bad "report.sh said: $report" ;;
esac
echo 1 >$params/unregister_bms
if shown "^【已停止" && recorded exit_status=2; then
	ok "service.sh: stopped with status 2"
else
	bad "service.sh: $(description)"
fi
report=$(sh $moddir/report.sh)
case $report in
*"state=stopped"*"exit_status=2"*"why_en="*"level_after=frozen"*"level_shown=73"*"real_file=bms/capacity_raw"*"real=?"*"shown=73"*) ok "report.sh: stopped, and the bms device gone" ;;
*) bad "report.sh said: $report" ;;
esac
sleep 1
echo "VMTEST log:"
sed 's/^/VMTEST   /' /data/adb/corvelle/corvelle.log

# The families of gauges: which file service.sh starts corvelle on, from
# what capacity_raw holds beside the gauge's own percent, and what becomes
# of battery/capacity when corvelle ends. boot_module OPTION...: the
# driver loaded with OPTIONs and service.sh run on it, from a clean state.
boot_module() {
	# The last run's end first: its state and its give-back, whole.
	if [ -n "$(pid_of_daemon)" ] && kill "$(pid_of_daemon)"; then
		tries=0
		until grep -q '^state=stopped' /data/adb/corvelle/state 2>/dev/null || [ $tries -ge 50 ]; do
			sleep 0.1
			tries=$((tries + 1))
		done
	fi
	end_keeping
	# A wait for the figures ends with its boot, too.
	waiter=$(sed -n 's/^waiter=//p' /data/adb/corvelle/state 2>/dev/null)
	[ -z "$waiter" ] || kill "$waiter" 2>/dev/null
	rm -f /data/adb/corvelle/state /data/adb/corvelle/corvelle.log
	load "$@"
	battery Discharging 250000 "${boot_raw:-7800}" "${boot_percent:-78}"
	sh $moddir/service.sh
}
# end_keeping: a level the module keeps in step after a stop is kept no
# longer, as when corvelle starts again; waits for the loop to say so.
end_keeping() {
	grep -q '^level_after=kept' /data/adb/corvelle/state 2>/dev/null || return 0
	echo state=ended >/data/adb/corvelle/state
	tries=0
	until grep -q "no longer keeping the phone.s own level" /data/adb/corvelle/corvelle.log || [ $tries -ge 100 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
}
# boots_as NAME LIST FOUND OPTION...: boot_module with OPTIONs, and the
# module list then shows LIST and the state records FOUND.
boots_as() {
	name=$1 list=$2 found=$3
	shift 3
	boot_module "$@"
	if shown "$list" && recorded "$found"; then ok "$name"; else bad "$name: $(description)"; fi
}
# The 0-255 byte (7800 hundredths show as 199) with real_capacity: corvelle follows real_capacity.
boots_as "byte-scale capacity_raw beside real_capacity: follows real_capacity" "^【运行中，只有整数百分比" "found=byte alone bms/capacity" raw_scale=1
expect "byte-scale capacity_raw: the level published" "$(next_publish)" 78
# The same byte without real_capacity: not started, and why.
boots_as "byte-scale capacity_raw alone: not started" "^【未启动" "found=byte none bms/capacity" raw_scale=1 bms_percent=0
expect "byte-scale capacity_raw alone: nothing written" "$(writes)" 0
# The same byte on the charger at boot with vbatt_low: the gauge's 0 tells
# no scale, so the module waits, and never takes 199 for 1.99 %.
boots_as "byte-scale capacity_raw beside vbatt_low's 0: waits" "^【等待" "found=both none bms/capacity" raw_scale=1 bms_percent=0 vbatt_low=1
expect "byte-scale capacity_raw beside vbatt_low's 0: nothing written" "$(writes)" 0
# Hundredths only while charging, read while discharging: 7800 as 78 x 100.
boots_as "hundredths while charging, at rest: follows capacity_raw" "^【运行中，精确到 0.01%" "found=hundredths - bms/capacity" raw_scale=2 bms_percent=0
# Killed, on each charger variant: battery/capacity takes the gauge's own
# percent at once, never a figure of 0 or less, and follows it from then on.
for mode in 0 1 2 3; do
	boot_module write_mode=$mode
	shown "^【运行中，精确到 0.01%" || bad "variant $mode: $(description)"
	battery Discharging 250000 6149 63
	expect "variant $mode: corvelle publishes its own figure" "$(next_publish)" 61
	kill "$(pid_of_daemon)"
	tries=0
	while [ "$(cat $power/battery/capacity)" != 63 ] && [ $tries -lt 20 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
	expect "variant $mode, killed: battery/capacity is the gauge's own within two seconds" "$(cat $power/battery/capacity)" 63
	if shown "^【已停止" && recorded exit_status=143 && recorded level_after=kept && recorded level_shown=63; then
		ok "variant $mode, killed: the list says the level is kept at the gauge's"
	else
		bad "variant $mode, killed: $(description)"
	fi
	battery Discharging 250000 6049 62
	expect "variant $mode, killed: battery/capacity follows the gauge" "$(level_becomes 62)" 62
	echo 1 >$params/vbatt_low
	expect "variant $mode, killed: the gauge's own 0 comes through" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
done
# What a negative write would have done on each variant: why none is made.
end_keeping
for want in "0 50" "1 70" "2 0" "3 -1"; do
	load write_mode="${want% *}"
	echo 70 >$power/battery/capacity
	echo -1 >$power/battery/capacity
	expect "variant ${want% *}: a -1 written reads" "$(cat $power/battery/capacity)" "${want#* }"
done

# The gauge's own 0 (vbatt_low) wins over the state of charge within a cycle.
load
battery Discharging 250000 1500 15
start $power/bms/capacity_raw
expect "vbatt_low: before, the raw figure" "$(next_publish)" 15
echo 1 >$params/vbatt_low
expect "vbatt_low: the gauge's 0" "$(level_becomes 0)" 0
echo 0 >$params/vbatt_low
expect "vbatt_low: after, the raw figure again" "$(level_becomes 15)" 15
# An error code is no level: nothing that cycle, the gauge's own percent
# the next, and the next figure after it. (A write already under way when
# the figure changes is let through first.)
echo -10700 >$params/capacity_raw
echo 14 >$params/real_capacity
sleep 1
expect "capacity_raw -10700: the next write is the gauge's own" "$(next_publish)" 14
echo 6000 >$params/capacity_raw
expect "capacity_raw back: published" "$(next_publish)" 60
stop

# Near empty on QGauge: capacity_raw below 1 % while the gauge holds 1 %.
# The rounding's 0 never goes out beside it: only the gauge's own 0.
load qgauge_hold=1
battery Discharging 250000 120 1
start $power/bms/capacity_raw
expect "QGauge near empty: 1.20 %" "$(next_publish)" 1
echo 40 >$params/capacity_raw
echo 0 >$params/real_capacity
expect "QGauge holds 1 % below 0.50 %: 1, not 0" "$(next_publish)" 1
expect "QGauge holds 1 % below 0.50 %: still 1" "$(next_publish)" 1
echo 1 >$params/vbatt_low
expect "QGauge at its cutoff: the gauge's own 0" "$(level_becomes 0)" 0
echo 0 >$params/vbatt_low
stop
# An error code that stays while the gauge moves on (bq27z561's failed
# reads): the level follows the gauge's own from the second cycle on.
load
battery Discharging 250000 4300 43
start $power/bms/capacity_raw
expect "a lasting error code: before, the raw figure" "$(next_publish)" 43
echo -10700 >$params/capacity_raw
echo 42 >$params/real_capacity
expect "a lasting error code: the gauge's own from the second cycle" "$(level_becomes 42)" 42
echo 41 >$params/real_capacity
expect "a lasting error code: the level moves on with the gauge" "$(level_becomes 41)" 41
echo 3950 >$params/capacity_raw
expect "a lasting error code: the reading back takes over" "$(level_becomes 40)" 40
stop
# A bms/capacity that fails its read at the moment of a stop: the keeping
# takes real_capacity meanwhile and follows the gauge again, its 0
# included, as soon as it reads. Then a copy started by hand beside the
# keeping: the keeping gives way, and the level never flips between them.
boot_module gauge_lag=3
shown "^【运行中，精确到 0.01%" || bad "the keeping: $(description)"
battery Discharging 250000 6000 63
expect "the keeping: corvelle publishes" "$(next_publish)" 60
echo 1 >$params/gauge_fails
kill "$(pid_of_daemon)"
expect "a failed gauge read at the stop: real_capacity meanwhile" "$(level_becomes 63)" 63
echo 0 >$params/gauge_fails
expect "a failed gauge read at the stop: the gauge again" "$(level_becomes 60)" 60
echo 1 >$params/vbatt_low
expect "a failed gauge read at the stop: the gauge's 0" "$(level_becomes 0)" 0
echo 0 >$params/vbatt_low
expect "the keeping: before the copy" "$(level_becomes 60)" 60
battery Discharging 250000 7500 73
start $power/bms/capacity_raw
tries=0
until grep -q "started by hand is running" /data/adb/corvelle/corvelle.log || [ $tries -ge 150 ]; do
	sleep 0.1
	tries=$((tries + 1))
done
if grep -q "^copy=[1-9]" /data/adb/corvelle/state && shown "手动启动"; then
	ok "a copy started by hand beside the keeping: said so"
else
	bad "a copy started by hand beside the keeping: $(description); $(cat /data/adb/corvelle/state)"
fi
flips=0
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
	[ "$(cat $power/battery/capacity)" = 75 ] || flips=$((flips + 1))
	sleep 1
done
expect "a copy started by hand beside the keeping: seconds off its figure in 15" "$flips" 0
stop
expect "the copy ended: the keeping follows the gauge again" "$(level_becomes 70)" 70

# A byte beside a lagging gauge: byte 31 (12 %) beside a bms/capacity of 3.
boot_raw=1200 boot_percent=12
boots_as "a byte beside a lagging gauge and real_capacity: follows real_capacity" "^【运行中，只有整数百分比" "found=byte alone bms/capacity" raw_scale=1 gauge_lag=9
# The same without real_capacity: the module waits.
boots_as "a byte beside a lagging gauge alone: waits" "^【等待" "found=both none bms/capacity" raw_scale=1 gauge_lag=9 bms_percent=0
expect "a byte beside a lagging gauge alone: nothing written" "$(writes)" 0
# QGauge's INT_MIN before its first reading: the module waits, and starts
# at its next look once the gauge has a reading.
boot_raw=-2147483648 boot_percent=50
boot_module bms_percent=0
boot_raw='' boot_percent=''
if shown "^【等待" && recorded "found=raw_error none bms/capacity"; then
	ok "INT_MIN at boot: waits"
else
	bad "INT_MIN at boot: $(description)"
fi
echo 5000 >$params/capacity_raw
tries=0
until description | grep -q "^【运行中，精确到 0.01%" || [ $tries -ge 900 ]; do
	sleep 0.1
	tries=$((tries + 1))
done
if description | grep -q "^【运行中，精确到 0.01%"; then
	ok "INT_MIN at boot: started at the next look"
else
	bad "INT_MIN at boot, after a reading: $(description)"
fi
expect "INT_MIN at boot, then a reading: published" "$(next_publish)" 50
# A driver that refuses every write: not started, and nothing written.
boots_as "a refusing driver: not started, and said so" "^【未启动" "found=read_only_capacity" read_only_capacity=1
expect "a refusing driver: nothing taken" "$(writes)" 0

echo "VMTEST RESULT passed=$passed failed=$failed"
sync
poweroff -f
