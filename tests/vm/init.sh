#!/bin/busybox sh
# shellcheck shell=dash
# The VM test's /init: the shipped daemon and the module's scripts, taken out
# of the zip, on a real arm64 kernel against the stand-in battery driver.
# Each check prints one line on the serial console, "VMTEST ok ..." or, for
# a block that failed, "VMTEST FAIL ..." and its errors; the last line is
# "VMTEST RESULT passed=N failed=M" (N checks held, M blocks failed); then
# the VM powers off. The kernel's command line says which page size it runs
# with (vmtest.page=4096 or 16384).
#
# The checks come in blocks, each run by `block` in a subshell of its own:
# the fixture library's fail (tests/lib/fixture_core.sh, with its wait_for
# and patience) ends the block it is in, as it ends a module case, and the
# next block runs.
#
# In the initramfs: /bin/busybox, /corvelle-module/ (the zip's files),
# /corvelle-4k (the same daemon linked for 4 KB pages),
# /corvelle_test_battery.ko, /fixture_core.sh and /phone.layout.

/bin/busybox mkdir -p /proc /sys /dev /tmp /usr/bin /usr/sbin /sbin
/bin/busybox --install -s
export PATH=/bin:/sbin:/usr/bin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev 2>/dev/null
mount -t tmpfs tmpfs /tmp
exec </dev/console >/dev/console 2>&1

fixture_lib=/
# shellcheck source=tests/lib/fixture_core.sh
. /fixture_core.sh

page=$(sed -n 's/.*vmtest\.page=\([0-9]*\).*/\1/p' /proc/cmdline)
params=/sys/module/corvelle_test_battery/parameters
power=/sys/class/power_supply
moddir=/data/adb/modules/corvelle
daemon=$moddir/corvelle
marker=/data/adb/corvelle/no_trickle
state=/data/adb/corvelle/state
log=/data/adb/corvelle/corvelle.log

# held WHAT: one check held: its line on the console, and its count.
held() {
	echo "VMTEST ok $*"
	echo >>/tmp/held
}
# expect WHAT GOT WANT: GOT is WANT, or the block fails.
expect() {
	[ "$2" = "$3" ] || fail "$1: got '$2', want '$3'"
	held "$1: $2"
}
# A failing block shows what the module list and the state said.
show_on_failure() {
	echo "the list: $(prop_description)"
	echo "the state: $(cat $state 2>/dev/null)"
}
# block NAME COMMAND...: COMMAND in a subshell of its own; its errors are
# kept, and shown when it fails.
: >/tmp/held
blocks=0
failed=0
block() {
	blocks=$((blocks + 1))
	block_name=$1
	shift
	if ! ("$@") </dev/null 2>"/tmp/errors.$blocks"; then
		failed=$((failed + 1))
		echo "VMTEST FAIL $block_name: $(sed -n 's/^FAIL: //p' "/tmp/errors.$blocks" | head -n 1)"
		sed 's/^/VMTEST   /' "/tmp/errors.$blocks"
	fi
}

# load [OPTION...]: the stand-in driver, freshly loaded with OPTIONs, on
# the first readings of phone.layout.
load() {
	rmmod corvelle_test_battery 2>/dev/null
	insmod /corvelle_test_battery.ko "$@" || fail "insmod $*"
	driver_reads "$(first_line sys/class/power_supply/battery/status)" \
		"$(first_line sys/class/power_supply/battery/current_now)" \
		"$(first_line sys/class/power_supply/bms/capacity_raw)" \
		"$(first_line sys/class/power_supply/bms/real_capacity)"
}
# driver_reads STATUS CURRENT RAW PERCENT: the readings the next cycle sees.
driver_reads() {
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
shown() { cat $power/battery/capacity; }
written_since() { [ "$(writes)" != "$1" ]; }
# next_publish: waits for the daemon's next write of battery/capacity (a
# cycle is five seconds) and prints the level the driver took.
next_publish() {
	wait_for "a write of battery/capacity" written_since "$(writes)"
	shown
}
# level_becomes LEVEL: waits for battery/capacity to read LEVEL (the daemon
# writes, and the module keeps it in step, every five seconds); prints it.
level_is() { [ "$(shown)" = "$1" ]; }
level_becomes() {
	wait_for "battery/capacity to read $1" level_is "$1"
	shown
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
# ended: waits for the daemon to end; prints its status.
has_ended() { [ -s /tmp/status ]; }
ended() {
	wait_for "the daemon to end" has_ended
	cat /tmp/status
}
stop() {
	kill "$(pid_of_daemon)" 2>/dev/null
	wait "$runner" 2>/dev/null
}

lay_out_phone / data/
mkdir -p $moddir
cp -a /corvelle-module/. $moddir/
echo "VMTEST kernel $(uname -r), $page-byte pages"

# The same code linked for 4 KB pages only starts where pages are 4 KB:
# without an argument it asks for one and ends with status 7.
builds() {
	/corvelle-4k >/dev/null 2>&1
	status=$?
	if [ "$page" = 4096 ]; then
		expect "4 KB build on 4 KB pages" "$status" 7
	else
		[ "$status" != 7 ] || fail "4 KB build ran on $page-byte pages"
		held "4 KB build refused on $page-byte pages: status $status"
	fi
	"$daemon" >/dev/null 2>&1
	expect "shipped build starts" "$?" 7
}
block "the builds" builds

# A charge through the hold, cycle by cycle, on SOURCE: STATUS CURRENT RAW
# PERCENT, then what the raw and the percent source publish.
charge() {
	source=$1
	load
	rm -rf "$marker"
	first=1
	while read -r status current raw percent shows_raw shows_percent what; do
		case $status in
		marker) : >"$marker" ;;
		nomarker) rm -f "$marker" ;;
		*) driver_reads "$status" "$current" "$raw" "$percent" ;;
		esac
		if [ $first = 1 ]; then
			start "$power/bms/$source"
			first=0
		fi
		want=$shows_raw
		[ "$source" = capacity_raw ] || want=$shows_percent
		expect "$source, $what" "$(next_publish)" "$want"
	done <<'STEPS'
Discharging 250000 9000 90 90 90 below full
Charging -400000 9962 100 99 99 full while current flows in: held
Charging 0 9980 100 100 100 current zero: latched
Discharging 250000 9990 100 100 100 unplugged while latched
Discharging 250000 9949 99 99 99 below full: released
Discharging 250000 9960 100 99 99 full again, unlatched and discharging: held
marker 250000 9960 100 100 100 marker created: 100 at once
nomarker 250000 9960 100 99 99 marker removed: held again
STEPS
	if [ "$source" = capacity_raw ]; then
		pid=$(pid_of_daemon)
		rss=$(awk '/^Rss:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		anon=$(awk '/^Anonymous:/ { print $2 }' /proc/"$pid"/smaps_rollup)
		echo "VMTEST MEMORY page=$page rss_kb=$rss anon_kb=$anon"
	fi
	stop
}
block "the hold on capacity_raw" charge capacity_raw
block "the hold on real_capacity" charge real_capacity

# The faults a driver can give.
bms_unregistered() {
	load
	start $power/bms/capacity_raw
	next_publish >/dev/null
	echo 1 >$params/unregister_bms
	expect "bms unregistered mid-run: status" "$(ended)" 2
	expect "bms unregistered mid-run: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
}
block "bms unregistered mid-run" bms_unregistered
read_only_capacity() {
	load read_only_capacity=1
	expect "read-only capacity: no write bit" "$(stat -c %A $power/battery/capacity)" "-r--r--r--"
	start $power/bms/real_capacity
	expect "read-only capacity: status" "$(ended)" 3
	expect "read-only capacity: message" "$(cat /tmp/out)" "无法读取/sys/class/power_supply/battery/capacity文件，程序强制退出！"
	expect "read-only capacity: nothing taken" "$(writes)" 0
}
block "read-only capacity" read_only_capacity
no_bms() {
	load bms=0
	start $power/bms/capacity_raw
	expect "no bms: status" "$(ended)" 231
	expect "no bms: message" "$(cat /tmp/out)" "无法找到/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
}
block "no bms" no_bms

# The module on the same attributes: the installer with the root manager's
# functions stood in for, then the boot script.
run_customize() {
	# shellcheck disable=SC2016 # the installer's script, for the shell it starts
	env ARCH=arm64 BOOTMODE=true MODPATH=$moddir sh -c '
		ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		. "$MODPATH/customize.sh"' 2>&1
}
installs() {
	load bms=0
	out=$(run_customize)
	expect "customize.sh without bms: refused" "$?" 1
	case $out in
	*"! corvelle cannot serve this phone"*"! Why: this phone has no real-level file") held "customize.sh without bms: says why" ;;
	*) fail "customize.sh without bms said: $out" ;;
	esac
	load read_only_capacity=1
	out=$(run_customize)
	expect "customize.sh on a read-only capacity: refused" "$?" 1
	case $out in
	*"! Why: this phone does not let the level shown be written") held "customize.sh says why it refuses a read-only capacity" ;;
	*) fail "customize.sh did not say why: $out" ;;
	esac
	load bms_percent=0
	out=$(run_customize)
	expect "customize.sh on a good phone: installs" "$?" 0
	case $out in
	*"The battery files are present"*"corvelle will follow capacity_raw"*"Why: precise to 0.01 %"*) held "customize.sh reports the phone" ;;
	*) fail "customize.sh said: $out" ;;
	esac
	case $out in
	*"cannot be written"*) fail "customize.sh warned of a writable capacity" ;;
	*) held "customize.sh: no warning on a writable capacity" ;;
	esac
}
block "customize.sh" installs

prop_description() { sed -n 's/^description=//p' $moddir/module.prop; }
list_has() { prop_description | grep -q "$1"; }
# list_shows PATTERN: waits for the module list to show PATTERN.
list_shows() { wait_for "the module list to show $1" list_has "$1"; }
# recorded TEXT: the state file holds TEXT, the figures the list leaves out.
recorded() { grep -qF "$1" $state || fail "the state does not record $1"; }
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

# The families of gauges: which file service.sh starts corvelle on, from
# what capacity_raw holds beside the gauge's own percent, and what becomes
# of battery/capacity when corvelle ends. boot_module OPTION...: the
# driver loaded with OPTIONs and service.sh run on it, from a clean state,
# on the readings boot_raw and boot_percent (7800 and 78 unless set).
state_says_stopped() { grep -q '^state=stopped' $state 2>/dev/null; }
boot_module() {
	# The last run's end first: its state and its give-back, whole.
	if [ -n "$(pid_of_daemon)" ] && kill "$(pid_of_daemon)"; then
		wait_for "the state to say stopped" state_says_stopped
	fi
	stop_keeping
	# A wait for the figures ends with its boot, too.
	waiter=$(sed -n 's/^waiter=//p' $state 2>/dev/null)
	[ -z "$waiter" ] || kill "$waiter" 2>/dev/null
	rm -f $state $log
	load "$@"
	driver_reads Discharging 250000 "${boot_raw:-7800}" "${boot_percent:-78}"
	sh $moddir/service.sh
}
# stop_keeping: a level the module keeps in step after a stop is kept no
# longer, as when corvelle starts again; waits for the loop to say so.
log_has() { grep -q "$1" $log; }
stop_keeping() {
	grep -q '^level_after=kept' $state 2>/dev/null || return 0
	echo state=ended >$state
	wait_for "the keeping to end" log_has "no longer keeping the phone.s own level"
}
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

# Killed, on each charger variant: battery/capacity takes the gauge's own
# percent at once, never a figure of 0 or less, and follows it from then on.
killed_on_variant() {
	mode=$1
	boot_module write_mode="$mode"
	list_shows "^【运行中，精确到 0.01%"
	driver_reads Discharging 250000 6149 63
	expect "variant $mode: corvelle publishes its own figure" "$(next_publish)" 61
	kill "$(pid_of_daemon)"
	patience=2 wait_for "the gauge's own level within two seconds" level_is 63
	expect "variant $mode, killed: battery/capacity is the gauge's own within two seconds" "$(shown)" 63
	list_shows "^【已停止"
	recorded exit_status=143
	recorded level_after=kept
	recorded level_shown=63
	held "variant $mode, killed: the list says the level is kept at the gauge's"
	driver_reads Discharging 250000 6049 62
	expect "variant $mode, killed: battery/capacity follows the gauge" "$(level_becomes 62)" 62
	echo 1 >$params/vbatt_low
	expect "variant $mode, killed: the gauge's own 0 comes through" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
}
for mode in 0 1 2 3; do
	block "variant $mode, killed" killed_on_variant $mode
done
# What a negative write would have done on each variant: why none is made.
negative_writes() {
	stop_keeping
	for want in "0 50" "1 70" "2 0" "3 -1"; do
		load write_mode="${want% *}"
		echo 70 >$power/battery/capacity
		echo -1 >$power/battery/capacity
		expect "variant ${want% *}: a -1 written reads" "$(shown)" "${want#* }"
	done
}
block "negative writes" negative_writes

# The gauge's own 0 (vbatt_low) wins over the state of charge within a cycle.
# An error code is no level: nothing that cycle, the gauge's own percent
# the next, and the next figure after it. (A write already under way when
# the figure changes is let through first.)
vbatt_low_and_an_error_code() {
	load
	driver_reads Discharging 250000 1500 15
	start $power/bms/capacity_raw
	expect "vbatt_low: before, the raw figure" "$(next_publish)" 15
	echo 1 >$params/vbatt_low
	expect "vbatt_low: the gauge's 0" "$(level_becomes 0)" 0
	echo 0 >$params/vbatt_low
	expect "vbatt_low: after, the raw figure again" "$(level_becomes 15)" 15
	echo -10700 >$params/capacity_raw
	echo 14 >$params/real_capacity
	sleep 1
	expect "capacity_raw -10700: the next write is the gauge's own" "$(next_publish)" 14
	echo 6000 >$params/capacity_raw
	expect "capacity_raw back: published" "$(next_publish)" 60
	stop
}
block "vbatt_low, and an error code" vbatt_low_and_an_error_code

# Near empty on QGauge: capacity_raw below 1 % while the gauge holds 1 %.
# The rounding's 0 never goes out beside it: only the gauge's own 0.
qgauge_near_empty() {
	load qgauge_hold=1
	driver_reads Discharging 250000 120 1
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
}
block "QGauge near empty" qgauge_near_empty
# An error code that stays while the gauge moves on (bq27z561's failed
# reads): the level follows the gauge's own from the second cycle on.
a_lasting_error_code() {
	load
	driver_reads Discharging 250000 4300 43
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
}
block "a lasting error code" a_lasting_error_code
# A bms/capacity that fails its read at the moment of a stop: the keeping
# takes real_capacity meanwhile and follows the gauge again, its 0
# included, as soon as it reads. Then a copy started by hand beside the
# keeping: the keeping gives way, and the level never flips between them.
the_keeping() {
	boot_module gauge_lag=3
	list_shows "^【运行中，精确到 0.01%"
	driver_reads Discharging 250000 6000 63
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
	driver_reads Discharging 250000 7500 73
	start $power/bms/capacity_raw
	# The log says it first, then the state and the list.
	wait_for "the log to see the copy" log_has "started by hand is running"
	wait_for "the state to record the copy" grep -q "^copy=[1-9]" $state
	list_shows "手动启动"
	held "a copy started by hand beside the keeping: said so"
	flips=0
	for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
		[ "$(shown)" = 75 ] || flips=$((flips + 1))
		sleep 1
	done
	expect "a copy started by hand beside the keeping: seconds off its figure in 15" "$flips" 0
	stop
	expect "the copy ended: the keeping follows the gauge again" "$(level_becomes 70)" 70
}
block "the keeping" the_keeping

echo "VMTEST RESULT passed=$(wc -l </tmp/held) failed=$failed"
sync
poweroff -f
