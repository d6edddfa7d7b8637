#!/usr/bin/env bash
# The module's scripts under a real POSIX shell (busybox sh), chrooted in a
# fixture root laid out like the phone, with stand-ins for the daemon and
# the platform commands; and the zip's layout.
#
# Usage: module_test.sh MODULE_DIR CASE [ZIP VERSION]
set -euo pipefail
module=$1
case=$2
zip=${3:-}
version=${4:-}

fail() {
	echo "FAIL: $*" >&2
	[ -z "${root:-}" ] || { echo "--- log:" >&2; cat "$root/data/adb/corvelle/corvelle.log" >&2 2>/dev/null || true; }
	exit 1
}

# expect_match TEXT REGEX WHAT
expect_match() {
	printf '%s\n' "$1" | grep -Eq -- "$2" || fail "$3: expected /$2/ in: $1"
}

# Runs a command chrooted in the fixture root, in a mount namespace of its
# own where the root's /dev/null is the real one; anyone but root also
# enters a user namespace of its own for it.
in_root() {
	local as_root=()
	[ "$(id -u)" -eq 0 ] || as_root=(--user --map-root-user)
	unshare --mount "${as_root[@]}" /bin/sh -c \
		'mount --bind /dev/null "$0/dev/null" && exec chroot "$0" "$@"' "$root" "$@"
}

cleanup() {
	if [ -n "${root:-}" ]; then
		echo 0 >"$root/tmp/stop" 2>/dev/null || true
		# the stand-in notices within a tenth of a second; give it a little more
		for _ in 1 2 3 4 5 6 7 8 9 10; do
			[ -e "$root/tmp/running" ] || break
			sleep 0.1
		done
		rm -rf "$root"
	fi
}
trap cleanup EXIT

make_root() {
	root=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-module-XXXXXX")
	chmod 755 "$root"
	mkdir -p "$root/bin" "$root/dev" "$root/tmp" "$root/data/adb/modules/corvelle" \
		"$root/sys/class/power_supply/bms" "$root/sys/class/power_supply/battery"
	touch "$root/dev/null"
	local busybox
	busybox=$(command -v busybox) || fail "busybox is not installed (Debian: busybox-static)"
	cp "$busybox" "$root/bin/busybox"
	in_root /bin/busybox --install -s /bin || fail "cannot run busybox in the fixture root (is it static?)"
	cp "$module"/*.sh "$root/data/adb/modules/corvelle/"
	printf '5000\n' >"$root/sys/class/power_supply/bms/capacity_raw"
	printf '50\n' >"$root/sys/class/power_supply/bms/real_capacity"

	# The daemon's stand-in: notes how it was started and that it runs, then
	# runs until the test tells it what to print and with which status to end.
	cat >"$root/data/adb/modules/corvelle/corvelle" <<'STANDIN'
#!/bin/sh
echo "$*" >>/tmp/started
echo $$ >/tmp/running
while [ ! -e /tmp/stop ]; do sleep 0.1; done
cat /tmp/stop-message 2>/dev/null
rm /tmp/running
exit "$(cat /tmp/stop)"
STANDIN
	# The platform's pidof, answering from the stand-in's own record.
	rm -f "$root/bin/pidof"
	cat >"$root/bin/pidof" <<'STANDIN'
#!/bin/sh
[ "$1" = corvelle ] && [ -s /tmp/running ] && kill -0 "$(cat /tmp/running)" 2>/dev/null &&
	cat /tmp/running
STANDIN
	chmod 755 "$root/data/adb/modules/corvelle/corvelle" "$root/bin/pidof"
}

log() { cat "$root/data/adb/corvelle/corvelle.log" 2>/dev/null || true; }

# wait_for WHAT COMMAND...: polls COMMAND for up to ten seconds.
wait_for() {
	local what=$1 deadline=$((SECONDS + 10))
	shift
	until "$@"; do
		[ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
		sleep 0.05
	done
}
log_has() { log | grep -Eq -- "$1"; }
started() { [ -s "$root/tmp/started" ]; }
starts() { wc -l <"$root/tmp/started" 2>/dev/null || echo 0; }
boot() { in_root /bin/sh /data/adb/modules/corvelle/service.sh; }
running() { [ -e "$root/tmp/running" ]; }

stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} '

case $case in
raw_source_first)
	make_root
	boot
	wait_for "the daemon to start" started
	[ "$(cat "$root/tmp/started")" = /sys/class/power_supply/bms/capacity_raw ] ||
		fail "started with $(cat "$root/tmp/started")"
	expect_match "$(log)" "${stamp}started on /sys/class/power_supply/bms/capacity_raw$" "log"
	;;
percent_source_otherwise)
	make_root
	rm "$root/sys/class/power_supply/bms/capacity_raw"
	boot
	wait_for "the daemon to start" started
	[ "$(cat "$root/tmp/started")" = /sys/class/power_supply/bms/real_capacity ] ||
		fail "started with $(cat "$root/tmp/started")"
	;;
no_source_no_start)
	make_root
	rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
	boot
	wait_for "the log to say why" log_has "not started"
	expect_match "$(log)" "${stamp}not started: neither /sys/class/power_supply/bms/capacity_raw nor /sys/class/power_supply/bms/real_capacity exists$" "log"
	started && fail "started without a source"
	;;
no_second_start)
	make_root
	boot
	wait_for "the daemon to start" started
	boot
	wait_for "the second boot to be refused" log_has "already running"
	[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
	expect_match "$(log)" "started on" "the running copy's log is kept"
	;;
copy_started_by_hand)
	make_root
	in_root /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity &
	wait_for "the copy started by hand" running
	boot
	wait_for "the boot to be refused" log_has "already running"
	[ "$(starts)" -eq 1 ] || fail "started beside a copy that runs"
	;;
log_when_it_stops)
	make_root
	boot
	wait_for "the daemon to start" started
	printf '无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！\n' >"$root/tmp/stop-message"
	echo 4 >"$root/tmp/stop"
	wait_for "the end to be logged" log_has "stopped"
	expect_match "$(log)" "^无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！$" "the daemon's line"
	expect_match "$(log)" "${stamp}corvelle stopped with exit status 4$" "the exit status and time"
	# Not restarted: the end is the last thing logged, and it started once.
	running && fail "still running"
	[ "$(starts)" -eq 1 ] || fail "restarted: started $(starts) times"
	# The next boot starts it again and keeps the last log beside the new one.
	rm "$root/tmp/stop"
	boot
	wait_for "the daemon to start again" test "$(starts)" -eq 2
	expect_match "$(cat "$root/data/adb/corvelle/corvelle.log.old")" "exit status 4$" "the last log"
	expect_match "$(log)" "started on" "the new log"
	;;
action_toggles_the_marker)
	make_root
	marker=$root/data/adb/corvelle/no_trickle
	out=$(in_root /bin/sh /data/adb/modules/corvelle/action.sh)
	[ -e "$marker" ] || fail "the first press made no marker"
	expect_match "$out" "^满电保持已关闭.* / Full-charge hold off: .*$" "first press"
	[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "more than one line: $out"
	out=$(in_root /bin/sh /data/adb/modules/corvelle/action.sh)
	[ -e "$marker" ] && fail "the second press left the marker"
	expect_match "$out" "^满电保持已开启.* / Full-charge hold on: .*$" "second press"
	# A marker made by hand as a directory goes too.
	mkdir "$marker"
	out=$(in_root /bin/sh /data/adb/modules/corvelle/action.sh)
	[ -e "$marker" ] && fail "a marker directory stayed"
	expect_match "$out" "hold on" "after a marker directory"
	;;
customize_only_on_arm64)
	make_root
	cp "$root/bin/busybox" "$root/data/adb/modules/corvelle/corvelle"
	chmod 644 "$root/data/adb/modules/corvelle/corvelle"
	# What the root manager's installer provides to customize.sh.
	installer='ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		MODPATH=/data/adb/modules/corvelle
		. /data/adb/modules/corvelle/customize.sh'
	if out=$(in_root /bin/env ARCH=x64 /bin/sh -c "$installer" 2>&1); then
		fail "installed on x64: $out"
	fi
	expect_match "$out" "64-bit ARM.*x64" "the refusal"
	out=$(in_root /bin/env ARCH=arm64 /bin/sh -c "$installer" 2>&1) || fail "refused arm64: $out"
	[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"
	[ -d "$root/data/adb/corvelle" ] || fail "no data folder"
	;;
uninstall_removes_the_data)
	make_root
	mkdir -p "$root/data/adb/corvelle"
	touch "$root/data/adb/corvelle/no_trickle" "$root/data/adb/corvelle/corvelle.log"
	in_root /bin/sh /data/adb/modules/corvelle/uninstall.sh
	[ -e "$root/data/adb/corvelle" ] && fail "/data/adb/corvelle is still there"
	;;
shellcheck)
	command -v shellcheck >/dev/null || fail "shellcheck is not installed"
	shellcheck -s sh "$module"/*.sh "$module/META-INF/com/google/android/update-binary"
	;;
zip_layout)
	[ -f "$zip" ] || fail "no $zip: build it with cmake --build build-arm64 --target module"
	listing=$(unzip -Z "$zip")
	names=$(unzip -Z1 "$zip" | sort | paste -sd' ')
	want="META-INF/com/google/android/update-binary META-INF/com/google/android/updater-script action.sh corvelle customize.sh module.prop service.sh uninstall.sh"
	[ "$names" = "$want" ] || fail "the zip holds: $names"
	for name in corvelle service.sh action.sh uninstall.sh META-INF/com/google/android/update-binary; do
		expect_match "$listing" "^-rwxr-xr-x .* $name$" "run bit of $name"
	done
	prop=$(unzip -p "$zip" module.prop)
	expect_match "$prop" "^id=corvelle$" "module.prop id"
	expect_match "$prop" "^name=.+" "module.prop name"
	expect_match "$prop" "^version=v$version$" "module.prop version"
	expect_match "$prop" "^versionCode=[0-9]+$" "module.prop versionCode"
	expect_match "$prop" "^author=.+" "module.prop author"
	expect_match "$prop" "^description=.+" "module.prop description"
	work=$(mktemp -d)
	unzip -q "$zip" corvelle -d "$work"
	header=$(readelf -h "$work/corvelle")
	programs=$(readelf -lW "$work/corvelle")
	rm -rf "$work"
	expect_match "$header" "Machine: +AArch64" "the daemon's machine"
	printf '%s\n' "$programs" | grep -q INTERP && fail "the daemon in the zip is not static"
	;;
*)
	fail "no case $case"
	;;
esac
echo "ok: $case"
