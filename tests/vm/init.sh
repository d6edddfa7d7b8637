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
# /corvelle_test_battery.ko, /fixture_core.sh, /phone.layout and /cases/,
# the checks, a file each (tests/vm/cases/). A new case is one new file
# there, named for where it runs among the others; this file holds what
# they share.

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
# shellcheck disable=SC2034 # the cases'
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

# The module's list and state, and a boot of the module from a clean state.
prop_description() { sed -n 's/^description=//p' $moddir/module.prop; }
list_has() { prop_description | grep -q "$1"; }
# list_shows PATTERN: waits for the module list to show PATTERN.
list_shows() { wait_for "the module list to show $1" list_has "$1"; }
# recorded TEXT: the state file holds TEXT, the figures the list leaves out.
recorded() { grep -qF "$1" $state || fail "the state does not record $1"; }
# boot_module OPTION...: the driver loaded with OPTIONs and service.sh run
# on it, from a clean state, on the readings boot_raw and boot_percent
# (7800 and 78 unless set).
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

# The cases, a file each of tests/vm/cases/ (/cases here), in the order of
# their names, which is the order they need: those after the installer's
# find the module installed. Each runs its checks in blocks.
for case in /cases/*.sh; do
	# shellcheck source=/dev/null # a case, found by its name
	. "$case"
done

echo "VMTEST RESULT passed=$(wc -l </tmp/held) failed=$failed"
sync
poweroff -f
