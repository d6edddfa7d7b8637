#!/usr/bin/env bash
# The module's scripts under a real POSIX shell (busybox sh), chrooted in a
# fixture root laid out like the phone, with stand-ins for the daemon and
# the platform commands; and the zip's layout.
#
# Usage: module_test.sh MODULE_DIR CASE [ZIP VERSION]
# Single-quoted texts here are scripts for the fixture root's shells, or
# texts that must stay as they are, backslashes and all.
# shellcheck disable=SC2016,SC1003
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
# grep reads the text from a here-string, never from printf through a pipe:
# bash's printf writes a line at a time, grep -q ends at its first match,
# and a later line's write then ends printf with SIGPIPE, which pipefail
# takes for the whole test failing. (Here-strings throughout, for that.)
expect_match() {
	grep -Eq -- "$2" <<<"$1" || fail "$3: expected /$2/ in: $1"
}

# shellcheck source=tests/lib/fixture.sh
. "$(dirname "$0")/lib/fixture.sh"
root=
# new_root: a phone with the module, in $root, removed when the test ends.
new_root() {
	root=$(make_root --module "$module") || fail "cannot lay out the phone"
}
cleanup() {
	end_watchdog
	remove_root "$root"
	root=
}
trap cleanup EXIT
# A case that hangs fails on its own, with its root removed.
case_limit=600
trap 'fail "the case ran longer than $case_limit seconds"' TERM
watchdog "$case_limit"

log() { cat "$root/data/adb/corvelle/corvelle.log" 2>/dev/null || true; }
prop_file() { printf '%s\n' "$root/data/adb/modules/corvelle/module.prop"; }
description() { sed -n 's/^description=//p' "$(prop_file)"; }
# The fixed description, as the template has it.
fixed=$(sed -n 's/^description=//p' "$module/module.prop.in")
# expect_state REGEX: the description is the state shown, then the fixed text.
expect_state() {
	local shown
	shown=$(description)
	case $shown in
	*" $fixed") ;;
	*) fail "the fixed description is gone: $shown" ;;
	esac
	expect_match "${shown% "$fixed"}" "$1" "the state shown"
}
# stop_daemon STATUS [LINE]: the stand-in prints LINE and ends with STATUS.
stop_daemon() {
	printf '%s' "${2:-}" >"$root/tmp/stop-message"
	echo "$1" >"$root/tmp/stop"
	wait_for "the end to be logged" log_has "stopped"
	wait_for "the state to say so" description_has "已停止"
}
# install ARCH BOOTMODE [MACHINE]: customize.sh as the root manager's
# installer runs it, with stand-ins for what it provides (and for what
# uname -m says, when MACHINE is given: the manager's busybox answers it
# with the kernel's own); its output, and it fails as the install does.
install() {
	local installer='ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		MODPATH=/data/adb/modules/corvelle
		. /data/adb/modules/corvelle/customize.sh'
	[ -z "${3:-}" ] || installer="uname() { echo $3; }
		$installer"
	in_root "$root" /bin/env ARCH="$1" BOOTMODE="$2" "${manager_sh[@]}" -c "$installer" 2>&1
}
description_has() { grep -q -- "$1" <<<"$(description)"; }

# wait_for WHAT COMMAND...: polls COMMAND until it holds, within the patience.
wait_for() {
	local what=$1 deadline=$((SECONDS + patience))
	shift
	until "$@"; do
		[ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
		sleep 0.05
	done
}
log_has() { grep -Eq -- "$1" <<<"$(log)"; }
started() { [ -s "$root/tmp/started" ]; }
starts() { wc -l <"$root/tmp/started" 2>/dev/null || echo 0; }
started_times() { [ "$(starts)" -ge "$1" ]; }
# boot: service.sh as the root manager runs it at boot; by_hand: as a
# person runs it with su -c, under the phone's own shell.
boot() { in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/service.sh; }
by_hand() { in_root "$root" "$phone_sh" /data/adb/modules/corvelle/service.sh; }
# on_phone SCRIPT ARG...: one of the module's scripts under the phone's shell.
on_phone() {
	local script=$1
	shift
	in_root "$root" "$phone_sh" "/data/adb/modules/corvelle/$script" "$@"
}
running() { [ -e "$root/tmp/running" ]; }
state_file() { cat "$root/data/adb/corvelle/state" 2>/dev/null || true; }
# up: the stand-in runs, and the module has said so.
up() { running && description_has "【运行中"; }

stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} '
when='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
# The state shown while it runs on a new root's capacity_raw, checked
# against battery/capacity (the root has no bms/capacity).
raw_reason_zh='capacity_raw 为 5000，是电量计 50 %（battery/capacity）的百分之一单位'
raw_reason_en="capacity_raw 5000 reads as hundredths of the gauge's 50 % (battery/capacity)"
running_raw="^【运行中：跟随 capacity_raw，自 $when 起（$raw_reason_zh） / running on capacity_raw since $when \\(capacity_raw 5000 reads as hundredths of the gauge's 50 % \\(battery/capacity\\)\\)】"
# What a stop leaves on a new root: battery/capacity is a plain file, which
# keeps the -1 as it is, so the gauge's own level (real_capacity) goes in.
frozen_zh='显示的电量停在 50 %，不再更新'
frozen_en='the level shown is frozen at 50 % and no longer updated'

# What the phone was asked to show. posts: how many times cmd was called.
posts() { cat "$root/tmp/cmd.count" 2>/dev/null || echo 0; }
posted() { [ "$(posts)" -ge "${1:-1}" ]; }
# post_args N: cmd's arguments in call N, one a line (they hold no NUL).
post_args() { tr '\0' '\n' <"$root/tmp/cmd.$1.args"; }
# expect_post N TITLE TEXT UID: call N posted TEXT under TITLE and the fixed tag, as UID.
expect_post() {
	local args=()
	mapfile -d '' args <"$root/tmp/cmd.$1.args"
	local expected=(notification post -S bigtext -t "$2" corvelle "$3")
	if [ "${args[*]@Q}" != "${expected[*]@Q}" ]; then
		fail "post $1 was: ${args[*]@Q}
expected: ${expected[*]@Q}"
	fi
	[ "$(cat "$root/tmp/cmd.$1.uid")" = "$4" ] || fail "post $1 ran as $(cat "$root/tmp/cmd.$1.uid"), not $4"
}
# The command string su is given is always this one; the texts go on its input.
su_command='IFS= read -r title; text=$(cat); exec /system/bin/cmd notification post -S bigtext -t "$title" corvelle "$text"'
expect_su_call() {
	[ "$(cat "$root/tmp/su.$1.args")" = "-lp
2000
-c
$su_command" ] || fail "su call $1 was: $(cat "$root/tmp/su.$1.args")"
}
stopped_title="corvelle 已停止 / corvelle stopped"
log_path=/data/adb/corvelle/corvelle.log

case $case in
raw_source_first)
	new_root
	boot
	wait_for "the daemon to start" up
	[ "$(cat "$root/tmp/started")" = /sys/class/power_supply/bms/capacity_raw ] ||
		fail "started with $(cat "$root/tmp/started")"
	expect_match "$(log)" "${stamp}started on /sys/class/power_supply/bms/capacity_raw: ${raw_reason_en//[()]/.}$" "log"
	expect_state "$running_raw$"
	;;
percent_source_otherwise)
	new_root
	rm "$root/sys/class/power_supply/bms/capacity_raw"
	boot
	wait_for "the daemon to start" up
	[ "$(cat "$root/tmp/started")" = /sys/class/power_supply/bms/real_capacity ] ||
		fail "started with $(cat "$root/tmp/started")"
	expect_state "^【运行中：跟随 real_capacity，自 $when 起（本机只有 real_capacity（整数百分比）） / running on real_capacity since $when \\(this phone has real_capacity alone \\(whole percent\\)\\)】$"
	;;
no_source_no_start)
	new_root
	rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
	boot
	wait_for "the log to say why" log_has "not started"
	expect_match "$(log)" "${stamp}not started: neither bms/capacity_raw nor bms/real_capacity exists$" "log"
	started && fail "started without a source"
	expect_state "^【未启动：.* / not started: neither bms/capacity_raw nor bms/real_capacity exists】$"
	;;
source_by_scale)
	# Which file corvelle follows, from the figures at boot: capacity_raw
	# only where it reads as hundredths of the gauge's own whole percent
	# (bms/capacity, else battery/capacity), within five points; otherwise
	# real_capacity when it holds a whole percent; otherwise none, and why.
	# RAW GAUGE PERCENT SHOWN: a file's text, "-" for no file at all.
	while IFS='|' read -r raw gauge percent shown want reason; do
		new_root
		power=$root/sys/class/power_supply
		set_battery "$root" "raw=$raw" "gauge=$gauge" "percent=$percent" "shown=$shown"
		for pair in "capacity_raw=$raw" "capacity=$gauge" "real_capacity=$percent"; do
			[ "${pair#*=}" != - ] || rm "$power/bms/${pair%%=*}"
		done
		boot
		if [ "$want" = none ]; then
			wait_for "the log to say why ($raw $gauge $percent)" log_has "not started"
			started && fail "started on $(cat "$root/tmp/started") with $raw $gauge $percent"
			grep -qF "not started: $reason】" <<<"$(description)" ||
				fail "not started with $raw $gauge $percent, but: $(description)"
			grep -qF "not started: $reason" <<<"$(state_file)" || grep -qxF "why_en=$reason" <<<"$(state_file)" ||
				fail "the state holds: $(state_file)"
		else
			wait_for "the daemon to start ($raw $gauge $percent)" up
			[ "$(cat "$root/tmp/started")" = "/sys/class/power_supply/bms/$want" ] ||
				fail "$raw $gauge $percent: started on $(cat "$root/tmp/started"), not $want"
			if ! grep -qF "running on $want since " <<<"$(description)" || ! grep -qF "($reason)】" <<<"$(description)"; then
				fail "$raw $gauge $percent: the list shows $(description)"
			fi
			grep -qxF "choice_en=$reason" <<<"$(state_file)" || fail "the state holds: $(state_file)"
			expect_match "$(on_phone report.sh)" "^real_file=bms/$want$" "the report's file"
		fi
		cleanup
	done <<'TABLE'
7313|73|73|73|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (bms/capacity)
7313|-|73|73|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity)
7100|76|-|76|capacity_raw|capacity_raw 7100 reads as hundredths of the gauge's 76 % (bms/capacity)
7000|76|-|76|none|capacity_raw 7000 reads neither as hundredths nor as the 0–255 scale of a 76 % gauge (bms/capacity), and this phone has no real_capacity
200|78|78|78|real_capacity|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity)
200|78|-|78|none|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity), and this phone has no real_capacity
255|-|-|100|none|capacity_raw 255 reads as the 0–255 scale of a 100 % gauge (battery/capacity), and this phone has no real_capacity
25|60|60|60|real_capacity|capacity_raw 25 reads neither as hundredths nor as the 0–255 scale of a 60 % gauge (bms/capacity)
5|1|1|1|real_capacity|at 1 % (bms/capacity), capacity_raw 5 cannot tell hundredths from the 0–255 scale
5|1|-|1|none|at 1 % (bms/capacity), capacity_raw 5 cannot tell hundredths from the 0–255 scale, and this phone has no real_capacity
100|1|-|1|capacity_raw|capacity_raw 100 reads as hundredths of the gauge's 1 % (bms/capacity)
|50|50|50|real_capacity|capacity_raw reads "?", not a whole number
73x|73|-|73|none|capacity_raw reads "73x", not a whole number, and this phone has no real_capacity
7313||73|73|real_capacity|the gauge's own level, bms/capacity, reads "?", so capacity_raw cannot be checked
7313|173|73|73|real_capacity|the gauge's own level, bms/capacity, reads "173", so capacity_raw cannot be checked
-|-|50|50|real_capacity|this phone has real_capacity alone (whole percent)
-|-|101|50|none|real_capacity reads "101", not a whole percent
200|78|7x|78|none|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity), and real_capacity reads "7x", not a whole percent
TABLE
	;;
level_given_back)
	# When corvelle ends, battery/capacity goes back to the driver: -1, and
	# where that does not read back as a percentage (a plain file keeps the
	# -1 as it is) the gauge's own whole percent, once: bms/capacity, else
	# real_capacity, else capacity_raw rounded, else the figure that was
	# there. Never a -1 left behind. What a driver makes of the -1 only a
	# real kernel shows (the VM test); here the words for each outcome.
	while IFS='|' read -r gauge percent raw source written; do
		new_root
		power=$root/sys/class/power_supply
		set_battery "$root" "gauge=$gauge" "percent=$percent" "raw=$raw" shown=57
		[ "$gauge" != - ] || rm "$power/bms/capacity"
		[ "$percent" != - ] || rm "$power/bms/real_capacity"
		in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh &&
			give_back 2 "$1" && printf "%s %s\n" "$level_after" "$level_shown"' sh "/sys/class/power_supply/bms/$source" >"$root/tmp/given"
		[ "$(cat "$root/tmp/given")" = "frozen $written" ] || fail "$gauge $percent $raw: $(cat "$root/tmp/given"), not frozen at $written"
		[ "$(cat "$power/battery/capacity")" = "$written" ] || fail "battery/capacity is $(cat "$power/battery/capacity")"
		cleanup
	done <<'TABLE'
61|55|5600|capacity_raw|61
-|55|5600|capacity_raw|55
-|-|5649|capacity_raw|56
-|-|5650|capacity_raw|57
-|-|10049|capacity_raw|100
-|-|200|real_capacity|57
-|-|abc|capacity_raw|57
TABLE
	# The words of each outcome, in both languages.
	new_root
	words() {
		in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh &&
			level_after=$1 level_shown=$2 && level_words && printf "%s|%s\n" "$level_zh" "$level_en"' sh "$@"
	}
	[ "$(words own 55)" = "手机重新显示自己的电量：55 %|the phone shows its own level again: 55 %" ] || fail "own: $(words own 55)"
	[ "$(words frozen 55)" = "显示的电量停在 55 %，不再更新|the level shown is frozen at 55 % and no longer updated" ] || fail "frozen: $(words frozen 55)"
	[ "$(words unchanged '?')" = "无法交还驱动自己的电量，battery/capacity 读数为 ?|the driver's own level could not be given back; battery/capacity reads ?" ] ||
		fail "unchanged: $(words unchanged '?')"
	[ "$(words not_written 64)" = "corvelle 没有写入过电量，显示的 64 % 是系统自己的|nothing was written to battery/capacity, and the level shown, 64 %, is the system's own" ] ||
		fail "not_written: $(words not_written 64)"
	[ "$(words '' 64)" = "显示的电量不再更新|the level shown is no longer updated" ] || fail "a state from before: $(words '' 64)"
	# A start-up exit leaves battery/capacity alone.
	in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh && give_back 231 x'
	[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 50 ] || fail "a start-up exit wrote battery/capacity"
	;;
no_second_start)
	new_root
	boot
	wait_for "the daemon to start" up
	before=$(cat "$(prop_file)")
	sleep 1
	boot
	wait_for "the second boot to be refused" log_has "already running"
	[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
	expect_match "$(log)" "started on" "the running copy's log is kept"
	[ "$(cat "$(prop_file)")" = "$before" ] || fail "the state changed: $(description)"
	;;
copy_started_by_hand)
	new_root
	in_root "$root" /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity &
	wait_for "the copy started by hand" running
	boot
	wait_for "the boot to be refused" log_has "already running"
	[ "$(starts)" -eq 1 ] || fail "started beside a copy that runs"
	;;
log_when_it_stops)
	new_root
	boot
	wait_for "the daemon to start" up
	stop_daemon 4 '无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！
'
	expect_match "$(log)" "^无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！$" "the daemon's line"
	expect_match "$(log)" "${stamp}corvelle stopped with exit status 4; battery/capacity: frozen, 50$" "the exit status and time"
	# Not restarted: the end is the last thing logged, and it started once.
	running && fail "still running"
	[ "$(starts)" -eq 1 ] || fail "restarted: started $(starts) times"
	# The next boot starts it again and keeps the last log beside the new one.
	rm "$root/tmp/stop"
	boot
	wait_for "the daemon to start again" started_times 2
	wait_for "the module to say so" up
	expect_match "$(cat "$root/data/adb/corvelle/corvelle.log.old")" "exit status 4; battery/capacity: frozen, 50$" "the last log"
	expect_match "$(log)" "started on" "the new log"
	expect_state "^【运行中"
	;;
state_when_it_stops)
	# Each way the daemon can end, as the list shows it: exit status, what
	# it means, and what became of the level shown: a daemon that ended at
	# its start wrote nothing, and battery/capacity is left alone; after any
	# other end it goes back to the driver, which on a plain file means the
	# gauge's own level, frozen.
	new_root
	not_written_zh='corvelle 没有写入过电量，显示的 64 % 是系统自己的'
	not_written_en="nothing was written to battery/capacity, and the level shown, 64 %, is the system's own"
	while IFS='|' read -r status written zh en; do
		rm -f "$root/tmp/stop"
		set_battery "$root" shown=64
		boot
		wait_for "the daemon to start" up
		stop_daemon "$status"
		if [ "$written" = no ]; then
			expect_state "^【已停止：$when，退出状态 $status（$zh），$not_written_zh / stopped $when, exit status $status \\($en\\); $not_written_en】$"
			[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 64 ] || fail "status $status: battery/capacity was written"
		else
			expect_state "^【已停止：$when，退出状态 $status（$zh），$frozen_zh / stopped $when, exit status $status \\($en\\); $frozen_en】$"
			[ "$(cat "$root/sys/class/power_supply/battery/capacity")" = 50 ] || fail "status $status: battery/capacity is not the gauge's"
		fi
	done <<'TABLE'
7|no|未传入电量文件路径|no real-capacity path given
20|no|参数过多|more than one argument
231|no|启动时缺少文件|a file was missing at start
6|no|不支持的电量文件路径|unsupported real-capacity path
2|yes|无法读取实际电量文件|cannot read the real-capacity file
4|yes|battery/capacity 不可写|battery/capacity not writable
3|yes|无法打开 battery/capacity 写入|cannot open battery/capacity
10|yes|无法读取 battery/status|cannot read battery/status
1|yes|无法读取 battery/current_now|cannot read battery/current_now
30|yes|无法读取 battery/current_now|cannot read battery/current_now
126|no|corvelle 无法运行（不可执行，或不是本机的格式）|corvelle cannot be run \(not executable, or not built for this phone\)
127|no|找不到 corvelle 可执行文件|the corvelle executable is missing
143|yes|被信号 15 终止|ended by signal 15
129|yes|被信号 1 终止|ended by signal 1
128|yes|原因不明|unknown cause
0|yes|原因不明|unknown cause
TABLE
	;;
action_toggles_the_hold)
	new_root
	boot
	wait_for "the daemon to start" up
	marker=$root/data/adb/corvelle/no_trickle
	out=$(on_phone action.sh)
	[ -e "$marker" ] || fail "the first press made no marker"
	expect_match "$(printf '%s\n' "$out" | head -n 2)" "^满电保持已关闭：充满即显示 100
Full-charge hold off: 100 as soon as the battery reads full$" "first press"
	expect_state "^【运行中：跟随 capacity_raw.*】【满电保持已关闭 / full-charge hold off】$"
	out=$(on_phone action.sh)
	[ -e "$marker" ] && fail "the second press left the marker"
	expect_match "$(printf '%s\n' "$out" | head -n 2)" "^满电保持已开启：.*
Full-charge hold on: .*$" "second press"
	expect_state "$running_raw$"
	# The note follows the marker through the daemon's end too.
	on_phone action.sh >/dev/null
	stop_daemon 2
	expect_state "^【已停止：.*】【满电保持已关闭 / full-charge hold off】$"
	# A marker made by hand as a directory goes too.
	rm -f "$marker"
	mkdir "$marker"
	out=$(on_phone action.sh)
	[ -e "$marker" ] && fail "a marker directory stayed"
	expect_match "$out" "hold on" "after a marker directory"
	expect_state "^【已停止：[^】]*】$"
	;;
action_reports)
	# One language a line, Chinese first; what the press does while corvelle
	# does not run; the battery's status words in Chinese with the kernel's
	# beside them, and the current's way from the status.
	new_root
	power=$root/sys/class/power_supply
	set_battery "$root" raw=9962 shown=100 status=Charging current=-250000
	out=$(on_phone action.sh)
	expect_match "$out" "^corvelle 未启动：安装后尚未启动，下次开机时启动，详见 /data/adb/corvelle/corvelle.log
corvelle not started: not started since it was installed; it starts at the next boot; /data/adb/corvelle/corvelle.log says more$" "not started yet"
	expect_match "$out" "^（corvelle 未运行：满电保持的开关在它运行后生效）
\\(corvelle is not running: the hold's switch takes effect once it runs\\)$" "the press while it does not run"
	boot
	wait_for "the daemon to start" up
	pid=$(cat "$root/tmp/running")
	out=$(on_phone action.sh)
	[ "$(printf '%s\n' "$out" | wc -l)" -eq 10 ] || fail "not ten lines: $out"
	too_long=$(awk 'length($0) > 120' <<<"$out")
	[ -z "$too_long" ] || fail "lines too long for a phone: $too_long"
	expect_match "$out" "^满电保持已开启：" "the hold's new state, after the first press switched it off"
	expect_match "$out" "^corvelle 运行中：PID $pid，自 $when:[0-9]{2} 起，跟随 capacity_raw
corvelle running: pid $pid, since $when:[0-9]{2}, on capacity_raw$" "running"
	expect_match "$out" "^依据：capacity_raw 为 9962，是电量计 100 %（battery/capacity）的百分之一单位
because: capacity_raw 9962 reads as hundredths of the gauge's 100 % \\(battery/capacity\\)$" "why that file"
	if grep -q '未运行' <<<"$out"; then fail "said it does not run: $out"; fi
	expect_match "$out" "^实际电量 bms/capacity_raw：9962（99.62 %）；battery/capacity：100
real capacity bms/capacity_raw: 9962 \\(99.62 %\\); battery/capacity: 100$" "the levels"
	expect_match "$out" "^电池状态：充电中（Charging），电流：250 mA，充电（current_now：-250000）
battery status: Charging, current: 250 mA, charging \\(current_now: -250000\\)$" "the battery"
	# The way it flows follows the status, not the sign.
	while IFS='|' read -r status current zh en; do
		set_battery "$root" "status=$status" "current=$current"
		out=$(on_phone action.sh)
		expect_match "$out" "^电池状态：$zh
battery status: $en$" "$status with $current"
	done <<'TABLE'
Charging|250000|充电中（Charging），电流：250 mA，充电（current_now：250000）|Charging, current: 250 mA, charging \(current_now: 250000\)
Discharging|-250000|放电中（Discharging），电流：250 mA，放电（current_now：-250000）|Discharging, current: 250 mA, discharging \(current_now: -250000\)
Full|0|已充满（Full），电流：0 mA（current_now：0）|Full, current: 0 mA \(current_now: 0\)
Not charging|-1500|未充电（Not charging），电流：1.5 mA，未充电（current_now：-1500）|Not charging, current: 1.5 mA, not charging \(current_now: -1500\)
Unknown|1500|Unknown，电流：1.5 mA（current_now：1500）|Unknown, current: 1.5 mA \(current_now: 1500\)
TABLE
	# What it cannot read it says it cannot, and it reads only.
	rm "$power/bms/capacity_raw" "$power/battery/current_now"
	before=$(ls -lR --full-time "$root/sys")
	out=$(on_phone action.sh)
	expect_match "$out" "^real capacity bms/capacity_raw: \\?; battery/capacity: 100$" "the source it follows, gone"
	expect_match "$out" "current_now: \\?$" "a missing current"
	[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
	stop_daemon 10
	out=$(on_phone action.sh)
	expect_match "$out" "^corvelle 已停止：退出状态 10（无法读取 battery/status），$frozen_zh，详见 /data/adb/corvelle/corvelle.log
corvelle stopped with exit status 10 \\(cannot read battery/status\\); $frozen_en; /data/adb/corvelle/corvelle.log says more$" "stopped"
	expect_match "$out" "^（corvelle 未运行" "the press once it stopped"
	expect_match "$out" "^real capacity bms/capacity_raw: \\?; battery/capacity: 50$" "the source it followed, gone"
	# With no file on record and none on the phone, it says so.
	rm "$power/bms/real_capacity" "$root/data/adb/corvelle/state"
	out=$(on_phone action.sh)
	expect_match "$out" "^real capacity: neither bms/capacity_raw nor bms/real_capacity exists; battery/capacity: 50$" "no source"
	;;
report_says_how_it_stands)
	# The report's lines as the page and the action button read them, in
	# each state; figures it cannot read are "?".
	new_root
	power=$root/sys/class/power_supply
	report() { on_phone report.sh; }
	# key: the report's value for it, exactly one line of it.
	key() { printf '%s\n' "$out" | sed -n "s/^$1=//p"; }
	expect_keys() {
		local pair
		for pair in "$@"; do
			[ "$(printf '%s\n' "$out" | grep -c "^${pair%%=*}=")" -eq 1 ] || fail "not one ${pair%%=*} line in: $out"
			[ "$(key "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(key "${pair%%=*}")', not '${pair#*=}', in: $out"
		done
	}
	out=$(report)
	expect_keys state=not_started "why_en=not started since it was installed; it starts at the next boot" \
		real_file=bms/capacity_raw real=5000 "real_percent=50.00 %" shown=50 status=Discharging current=250000 \
		current_ma=250 current_flow=discharging hold=on
	printf '7313\n' >"$power/bms/capacity_raw"
	printf '73\n' >"$power/battery/capacity"
	printf 'Charging\n' >"$power/battery/status"
	printf '120000\n' >"$power/battery/current_now"
	boot
	wait_for "the daemon to start" up
	out=$(report)
	expect_keys state=running "pid=$(cat "$root/tmp/running")" source=/sys/class/power_supply/bms/capacity_raw \
		real=7313 "real_percent=73.13 %" shown=73 status=Charging current=120000 current_flow=charging hold=on \
		"choice_en=capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity)" \
		"choice_zh=capacity_raw 为 7313，是电量计 73 %（battery/capacity）的百分之一单位"
	expect_match "$(key since)" "^$when:[0-9]{2}$" "since"
	expect_match "$(key log)" "started on /sys/class/power_supply/bms/capacity_raw: capacity_raw 7313 reads" "the log"
	# The switch: on and off as asked, again and again, with the list's note.
	for step in off:yes off:yes on:no on:no :yes :no; do
		on_phone hold.sh ${step%%:*} >/dev/null || fail "hold.sh ${step%%:*} failed"
		if [ "${step#*:}" = yes ]; then
			[ -f "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh ${step%%:*}: no marker"
			expect_state "【满电保持已关闭 / full-charge hold off】$"
			out=$(report) && expect_keys hold=off
		else
			[ ! -e "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh ${step%%:*}: the marker stayed"
			out=$(report) && expect_keys hold=on
		fi
	done
	if on_phone hold.sh maybe 2>/dev/null; then
		fail "hold.sh took an argument it does not know"
	fi
	stop_daemon 4 "battery/capacity 不可写"
	out=$(report)
	expect_keys state=stopped exit_status=4 "why_zh=battery/capacity 不可写" "why_en=battery/capacity not writable" \
		level_after=frozen level_shown=50
	[ -z "$(key choice_en)" ] || fail "a choice for a stopped daemon: $out"
	[ -z "$(key pid)" ] || fail "a pid for a stopped daemon: $out"
	expect_match "$out" "^log=.* corvelle stopped with exit status 4; battery/capacity: frozen, 50$" "the last log line"
	# A log line that holds shell syntax is only ever text.
	printf '$(touch /tmp/ran) `touch /tmp/ran` ; touch /tmp/ran\n' >>"$root/data/adb/corvelle/corvelle.log"
	rm "$power/bms/capacity_raw" "$power/bms/real_capacity" "$power/battery/current_now"
	out=$(report)
	[ ! -e "$root/tmp/ran" ] || fail "text from the log ran"
	expect_keys real_file=bms/capacity_raw real=? real_percent=? current=? state=stopped
	expect_match "$out" "^log=\\\$\\(touch /tmp/ran\\) \`touch /tmp/ran\` ; touch /tmp/ran$" "the odd log line"
	# No source at boot: the reason in both languages.
	boot
	out=$(report)
	expect_keys state=not_started "why_zh=本机没有 bms/capacity_raw 或 bms/real_capacity" \
		"why_en=neither bms/capacity_raw nor bms/real_capacity exists" real_file=? real=?
	;;
state_keeps_the_rest_of_module_prop)
	# Every other line byte for byte, and a fixed description with the
	# characters that sed or a shell would take for their own.
	new_root
	odd='Level / 电量 & more \\n \1 | $HOME `x` * ? [a] 【 "q" '"'"'s  two  spaces'
	printf 'id=corvelle\nname=corvelle & co \\ 1\nversion=v1.2.3\nversionCode=10203\nauthor=a | b / c\ndescription=%s\nupdateJson=https://example.org/u.json?a=1&b=2\n' \
		"$odd" >"$(prop_file)"
	others() { grep -v '^description=' "$(prop_file)"; }
	before=$(others)
	fixed=$odd
	boot
	wait_for "the daemon to start" up
	expect_state "^【运行中"
	on_phone action.sh >/dev/null
	expect_state "^【运行中.*】【满电保持已关闭 / full-charge hold off】$"
	on_phone action.sh >/dev/null
	stop_daemon 231
	expect_state "^【已停止：[^】]*】$"
	[ "$(others)" = "$before" ] || fail "other lines changed: $(others)"
	[ "$(grep -c '' "$(prop_file)")" -eq 7 ] || fail "lines added or lost"
	leftovers=$(find "$root/data/adb/modules/corvelle" -name 'module.prop?*')
	[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
	;;
notify_when_it_stops)
	# A stop on an error and one by a signal: one notification each, under
	# the one tag, the second replacing the first, with the figures of the
	# moment in both languages and what became of the level shown; and a
	# daemon that ended at its start, which wrote nothing.
	new_root
	power=$root/sys/class/power_supply
	set_battery "$root" raw=7313 shown=73 percent=73
	boot
	wait_for "the daemon to start" up
	stop_daemon 2 '无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！
'
	wait_for "the notification" posted 1
	expect_post 1 "$stopped_title" "退出状态 2（无法读取实际电量文件）。显示的电量停在 73 %，不再更新；此刻的实际电量：73.13 %（bms/capacity_raw：7313）。日志：$log_path
Exit status 2 (cannot read the real-capacity file). The level shown is frozen at 73 % and no longer updated; the real level now: 73.13 % (bms/capacity_raw: 7313). Log: $log_path
corvelle: 无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！" 2000
	expect_su_call 1
	wait_for "the log line" log_has "notification posted$"
	expect_match "$(log)" "${stamp}notification posted$" "the log"
	# Posted after the state and the log line.
	expect_state "^【已停止：$when，退出状态 2（"
	[ "$(log | grep -n 'stopped with' | cut -d: -f1)" -lt "$(log | grep -n 'notification posted' | cut -d: -f1)" ] ||
		fail "posted before the end was logged"

	rm "$root/tmp/stop"
	set_battery "$root" raw=9950 shown=100 percent=100
	boot
	wait_for "the daemon to start again" up
	stop_daemon 143
	wait_for "the second notification" posted 2
	expect_post 2 "$stopped_title" "退出状态 143（被信号 15 终止）。显示的电量停在 100 %，不再更新；此刻的实际电量：99.50 %（bms/capacity_raw：9950）。日志：$log_path
Exit status 143 (ended by signal 15). The level shown is frozen at 100 % and no longer updated; the real level now: 99.50 % (bms/capacity_raw: 9950). Log: $log_path" 2000
	[ "$(ls "$root/tmp/shade")" = corvelle ] || fail "the shade holds: $(ls "$root/tmp/shade")"
	expect_match "$(head -n 2 "$root/tmp/shade/corvelle")" "退出状态 143" "the second replaces the first"

	# An end at its start: nothing was written, and the level is the system's.
	rm "$root/tmp/stop"
	set_battery "$root" raw=6400 percent=64 shown=64
	boot
	wait_for "the daemon to start a third time" up
	stop_daemon 231 '无法找到/sys/class/power_supply/battery/status文件，程序强制退出！'
	wait_for "the third notification" posted 3
	expect_post 3 "$stopped_title" "退出状态 231（启动时缺少文件）。corvelle 没有写入过电量，显示的 64 % 是系统自己的；此刻的实际电量：64.00 %（bms/capacity_raw：6400）。日志：$log_path
Exit status 231 (a file was missing at start). Nothing was written to battery/capacity, and the level shown, 64 %, is the system's own; the real level now: 64.00 % (bms/capacity_raw: 6400). Log: $log_path
corvelle: 无法找到/sys/class/power_supply/battery/status文件，程序强制退出！" 2000
	[ "$(cat "$power/battery/capacity")" = 64 ] || fail "battery/capacity was written after an end at the start"
	[ "$(posts)" -eq 3 ] || fail "posted $(posts) times for three stops"

	# Where the source is gone as well, the notification says it cannot be read.
	rm "$root/tmp/stop" "$power/bms/capacity_raw"
	boot
	wait_for "the daemon to start on real_capacity" up
	rm "$power/bms/real_capacity"
	stop_daemon 2
	wait_for "the fourth notification" posted 4
	expect_match "$(post_args 4)" "此刻的实际电量：无法读取 bms/real_capacity。" "an unreadable source"
	expect_match "$(post_args 4)" "the real level now: bms/real_capacity cannot be read\." "an unreadable source, in English"
	;;
notify_when_not_started)
	new_root
	rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
	printf '64\n' >"$root/sys/class/power_supply/battery/capacity"
	boot
	wait_for "the notification" posted 1
	expect_post 1 "corvelle 未启动 / corvelle not started" "未启动：本机没有 bms/capacity_raw 或 bms/real_capacity。显示的电量（64 %）是系统自己的，corvelle 不会更新它。日志：$log_path
Not started: neither bms/capacity_raw nor bms/real_capacity exists. The level shown (64 %) is the system's own; corvelle does not update it. Log: $log_path" 2000
	expect_state "^【未启动："
	;;
notify_text_is_never_code)
	# Quotes, $(...) and backquotes in what is read from files arrive as
	# they are, and run nothing.
	new_root
	power=$root/sys/class/power_supply
	odd='5'"'"'"$(touch /tmp/ran1)"`touch /tmp/ran2`$HOME\'
	boot
	wait_for "the daemon to start" up
	printf '%s\n' "$odd" >"$power/bms/capacity_raw"
	said=$odd';$(touch /tmp/ran3) \x'
	stop_daemon 4 "$said
"
	wait_for "the notification" posted 1
	text=$(post_args 1 | sed -n '8,$p')
	expect_match "$text" "^Exit status 4 " "the text"
	grep -qF "the real level now: $odd (bms/capacity_raw: $odd)." <<<"$text" || fail "the reading changed on its way: $text"
	grep -qxF "corvelle: $said" <<<"$text" || fail "the daemon's line changed on its way: $text"
	for ran in ran1 ran2 ran3; do
		[ ! -e "$root/tmp/$ran" ] || fail "text from a file ran as code ($ran)"
	done
	expect_su_call 1
	;;
notify_falls_back)
	# Without su, cmd as root; without cmd either, a log line and nothing
	# else changes.
	new_root
	rm "$root/system/bin/su" "$root/system/bin/getprop"
	boot
	wait_for "the daemon to start" up
	stop_daemon 10
	wait_for "the notification" posted 1
	expect_match "$(post_args 1 | sed -n 7p)" "^corvelle$" "the tag"
	[ "$(cat "$root/tmp/cmd.1.uid")" = 0 ] || fail "not posted as root"
	expect_match "$(log)" "${stamp}notification: /system/bin/su is missing; posting as root$" "su missing"
	wait_for "the result to be logged" log_has "notification posted as root$"

	rm "$root/tmp/stop" "$root/system/bin/cmd"
	boot
	wait_for "the daemon to start again" up
	stop_daemon 1
	wait_for "the log line" log_has "notification not posted"
	expect_match "$(log)" "${stamp}notification not posted: /system/bin/cmd is missing$" "cmd missing"
	expect_state "^【已停止：$when，退出状态 1（无法读取 battery/current_now）"
	[ "$(log | grep -c notification)" -eq 2 ] || fail "not two log lines: $(log)"

	# su there but failing, and cmd failing as root too.
	cleanup
	new_root
	: >"$root/tmp/su-fails"
	: >"$root/tmp/cmd-fails"
	boot
	wait_for "the daemon to start" up
	stop_daemon 3
	wait_for "the log line" log_has "notification not posted"
	expect_match "$(log)" "${stamp}notification: /system/bin/su failed \(status 1\); posting as root$" "su failing"
	expect_match "$(log)" "${stamp}notification not posted: /system/bin/cmd failed as root too \(status 1\)$" "cmd failing"
	expect_state "^【已停止：$when，退出状态 3（"
	;;
service_on_a_pipe_while_boot_is_pending)
	# The wait for the boot to complete happens in the background: the
	# script still returns at once, at boot and by hand, and posts once the
	# boot completes.
	for way in boot by_hand; do
		new_root
		rm "$root/sys/class/power_supply/bms/capacity_raw" "$root/sys/class/power_supply/bms/real_capacity"
		echo 0 >"$root/tmp/boot_completed"
		($way | cat >/dev/null) &
		pipe=$!
		wait_for "the script's output to end ($way)" sh -c "! kill -0 $pipe 2>/dev/null"
		wait "$pipe" || fail "service.sh failed ($way)"
		expect_state "^【未启动："
		sleep 2
		posted 1 && fail "posted before the boot completed ($way)"
		echo 1 >"$root/tmp/boot_completed"
		wait_for "the notification once the boot completed ($way)" posted 1
		cleanup
	done
	;;
state_keeps_a_last_line_without_newline)
	# A module.prop whose last line has no newline after it keeps that line.
	new_root
	printf 'id=corvelle\nversion=v1.2.3\ndescription=%s\nupdateJson=https://example.org/update.json' \
		"$fixed" >"$(prop_file)"
	boot
	wait_for "the daemon to start" up
	expect_state "^【运行中"
	[ "$(tail -n 1 "$(prop_file)")" = "updateJson=https://example.org/update.json" ] ||
		fail "the last line is lost: $(cat "$(prop_file)")"
	[ "$(grep -c '' "$(prop_file)")" -eq 4 ] || fail "lines added or lost: $(cat "$(prop_file)")"
	;;
service_on_a_pipe)
	# Run by a caller that reads its output to the end, as adb shell and
	# su -c do: the end comes as the script returns, at boot and by hand,
	# while the daemon goes on.
	for way in boot by_hand; do
		new_root
		($way | cat >/dev/null) &
		pipe=$!
		wait_for "the script's output to end ($way)" sh -c "! kill -0 $pipe 2>/dev/null"
		wait "$pipe" || fail "service.sh failed ($way)"
		running || fail "the daemon is not running ($way)"
		started || fail "the daemon never started ($way)"
		cleanup
	done
	;;
killed_by_a_signal)
	# pkill corvelle: the daemon is really killed, and says nothing. Whatever
	# the shell that waited for it says, the state, the list, the report and
	# the notification hold only the daemon's own words, here none.
	new_root
	boot
	wait_for "the daemon to start" up
	kill -TERM "$(cat "$root/tmp/running")"
	wait_for "the notification" posted 1
	expect_state "^【已停止：$when，退出状态 143（被信号 15 终止）"
	grep -q '^said=$' <<<"$(state_file)" || fail "the daemon said something: $(state_file)"
	text=$(post_args 1)
	expect_match "$text" "^Exit status 143 \(ended by signal 15\)\." "the notification"
	if grep -qi -e terminated -e '^corvelle:' <<<"$text"; then fail "words the daemon never said: $text"; fi
	out=$(on_phone report.sh)
	expect_match "$out" "^exit_status=143$" "the report"
	expect_match "$out" "^why_en=ended by signal 15$" "the report's words"
	;;
backslashes_pass_through)
	# Under a shell whose echo reads backslash escapes, what comes from a
	# file is still printed as it is: a log line with \c, \n or \\ stays one
	# line of its own, and a battery status with them too.
	new_root
	power=$root/sys/class/power_supply
	boot
	wait_for "the daemon to start" up
	odd='a\cb \n c\\d \t \0101 e\'
	printf '%s\n%s\n' "$odd" "the next line" >>"$root/data/adb/corvelle/corvelle.log"
	printf '%s\n' "Char\cging\n" >"$power/battery/status"
	out=$(on_phone report.sh)
	grep -qxF "log=$odd" <<<"$out" || fail "the log line changed on its way: $out"
	grep -qxF "log=the next line" <<<"$out" || fail "the next log line is lost: $out"
	grep -qxF 'status=Char\cging\n' <<<"$out" || fail "the status changed on its way: $out"
	out=$(on_phone action.sh)
	grep -qxF '电池状态：Char\cging\n，电流：250 mA（current_now：250000）' <<<"$out" ||
		fail "the action button changed the status: $out"
	grep -qxF 'battery status: Char\cging\n, current: 250 mA (current_now: 250000)' <<<"$out" ||
		fail "the action button changed the status, in English: $out"
	;;
a_namesake_is_not_the_daemon)
	# Any app can call its process corvelle. Such a process neither keeps the
	# daemon from starting nor passes for it, even with its pid on record.
	new_root
	cp "$CORVELLE_STANDIN" "$root/tmp/corvelle"
	in_root "$root" /tmp/corvelle idle &
	wait_for "the namesake" test -s "$root/tmp/idle"
	namesake=$(cat "$root/tmp/idle")
	[ "$(cat "/proc/$namesake/comm")" = corvelle ] || fail "the namesake is called $(cat "/proc/$namesake/comm")"
	mkdir -p "$root/data/adb/corvelle"
	printf 'state=running\npid=%s\nsince=2026-01-01 00:00:00\nsource=/sys/class/power_supply/bms/capacity_raw\n' \
		"$namesake" >"$root/data/adb/corvelle/state"
	out=$(on_phone report.sh)
	expect_match "$out" "^state=stopped$" "a stale pid that a namesake now has"
	if grep -q "^pid=" <<<"$out"; then fail "the namesake passed for the daemon: $out"; fi
	out=$(on_phone action.sh)
	if grep -q "运行中" <<<"$out"; then fail "the action button took the namesake for the daemon: $out"; fi
	boot
	wait_for "the daemon to start beside the namesake" up
	if log_has "already running"; then fail "the namesake kept the daemon from starting"; fi
	out=$(on_phone report.sh)
	expect_match "$out" "^pid=$(cat "$root/tmp/running")$" "the daemon's own pid"
	kill -0 "$namesake" || fail "the namesake is gone"
	;;
state_is_never_half_written)
	# service.sh replaces the state while the page may read it at any
	# moment: every read finds a whole state, the old one or the new one.
	new_root
	mkdir -p "$root/data/adb/corvelle"
	state=$root/data/adb/corvelle/state
	in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh && i=0 &&
		while [ $i -lt 400 ]; do
			write_state state=running pid=$i "since=2026-01-01 00:00:00" source=/sys/class/power_supply/bms/capacity_raw
			i=$((i + 1))
		done && : >/tmp/written' &
	writer=$!
	reads=0
	until [ -e "$root/tmp/written" ]; do
		kill -0 "$writer" 2>/dev/null || [ -e "$root/tmp/written" ] || fail "the writer failed"
		[ -e "$state" ] || continue
		content=
		IFS= read -r -d '' content <"$state" || true
		case $content in
		"state=running"$'\n'"pid="[0-9]*$'\n'"since=2026-01-01 00:00:00"$'\n'"source=/sys/class/power_supply/bms/capacity_raw"$'\n') ;;
		*) fail "read a state half written: '$content'" ;;
		esac
		reads=$((reads + 1))
	done
	[ "$reads" -gt 100 ] || fail "only $reads reads while it was written"
	grep -qx 'pid=399' "$state" || fail "the last state is not the one kept: $(cat "$state")"
	leftovers=$(find "$root/data/adb/corvelle" -name 'state?*')
	[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
	echo "$reads whole reads"
	;;
every_exit_status_explained)
	# Each status the daemon can exit with, as a parent sees it, has words of
	# its own, and so do the shell's 126 and 127 and the signals; a status
	# that is none of these is said to be unknown.
	statuses=$(sed -n 's/^[[:space:]]*STATUS_[A-Z_]* = \([0-9]*\),.*/\1/p' "$module/../src/fatal_exit.h")
	[ "$(wc -w <<<"$statuses")" -ge 10 ] || fail "the daemon's exit statuses are not where they were: $statuses"
	seen=()
	for status in $statuses; do seen+=($((status & 255))); done
	new_root
	explain() {
		in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh &&
			for status; do explain_exit "$status" && printf "%s|%s|%s\n" "$status" "$why_zh" "$why_en"; done' sh "$@"
	}
	while IFS='|' read -r status zh en; do
		[ "$zh|$en" != "原因不明|unknown cause" ] || fail "no words for exit status $status"
	done <<<"$(explain "${seen[@]}" 126 127 129 137 143 159)"
	[ "$(explain 126 | cut -d'|' -f3)" != "$(explain 127 | cut -d'|' -f3)" ] || fail "126 and 127 say the same"
	expect_match "$(explain 137)" "^137\|被信号 9 终止\|ended by signal 9$" "a signal"
	# Linux's signals run from 1 to 64: 129 and 192 are the ends.
	expect_match "$(explain 129)" "^129\|被信号 1 终止\|ended by signal 1$" "the first signal"
	expect_match "$(explain 192)" "^192\|被信号 64 终止\|ended by signal 64$" "the last signal"
	while IFS='|' read -r status zh en; do
		[ "$zh|$en" = "原因不明|unknown cause" ] || fail "exit status $status is not the daemon's, yet: $zh / $en"
	done <<<"$(explain 0 5 8 21 128 193 232)"
	;;
figures_as_people_read_them)
	# The report's figures in words, in both shells: the real level with its
	# hundredths padded, and the current in mA, rounded to a tenth below
	# 10 mA, with the way it flows as the battery's status says it: its sign
	# means opposite things on different drivers.
	new_root
	words() {
		in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh &&
			for pair; do
				figure=${pair%%:*} status=${pair#*:}
				as_current "$figure" "$status" && printf "%s|%s|%s|%s|%s\n" "$figure" "$status" "$(as_percent /x/capacity_raw "$figure")" "$current_ma" "$current_flow"
			done' sh "$@"
	}
	table=$(cat <<'TABLE'
7305|Discharging|73.05 %|7.3|discharging
7310|Discharging|73.10 %|7.3|discharging
7300|Discharging|73.00 %|7.3|discharging
-250000|Charging|-2500.00 %|250|charging
250000|Charging|2500.00 %|250|charging
250000|Discharging|2500.00 %|250|discharging
-250000|Discharging|-2500.00 %|250|discharging
-4000|Full|-40.00 %|4.0|charging
4000|Not charging|40.00 %|4.0|not_charging
0|Charging|0.00 %|0|none
-0|Full|-0.00 %|0|none
-9949|Charging|-99.49 %|9.9|charging
-9950|Charging|-99.50 %|10|charging
-249|Charging|-2.49 %|0.2|charging
-1500499|Charging|-15004.99 %|1500|charging
-1500500|Charging|-15005.00 %|1501|charging
007|Discharging|0.07 %|0.0|discharging
055|Discharging|0.55 %|0.1|discharging
08|Discharging|0.08 %|0.0|discharging
-08|Charging|-0.08 %|0.0|charging
09950|Discharging|99.50 %|10|discharging
7350|Discharging|73.50 %|7.4|discharging
-1999|Charging|-19.99 %|2.0|charging
120000|Unknown|1200.00 %|120|
120000||1200.00 %|120|
-|Charging|||
12a|Charging|||
?|Charging|||
TABLE
)
	pairs=()
	while IFS='|' read -r figure status _; do pairs+=("$figure:$status"); done <<<"$table"
	got=$(words "${pairs[@]}")
	[ "$got" = "$table" ] || fail "the figures in words:
$(diff <(echo "$table") <(echo "$got"))"
	;;
files_are_0644)
	# The root managers run the install, the boot and the action button with
	# umask 0 (in_root "$root" does too): everything the module writes is 0644 all
	# the same, its folder 0755.
	new_root
	install arm64 false >/dev/null || fail "the install failed"
	boot
	wait_for "the daemon to start" up
	on_phone hold.sh off >/dev/null
	on_phone action.sh >/dev/null
	on_phone hold.sh off >/dev/null
	stop_daemon 2 "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
	wait_for "the notification" posted 1
	rm "$root/tmp/stop"
	boot
	wait_for "the daemon to start again" up
	data=$root/data/adb/corvelle
	for file in "$data" "$data/state" "$data/corvelle.log" "$data/corvelle.log.old" "$data/corvelle.out" \
		"$data/no_trickle" "$(prop_file)"; do
		[ -e "$file" ] || fail "$file was not written"
	done
	modes=$(find "$data" "$(prop_file)" -printf '%m %p\n')
	wrong=$(grep -v -e '^644 ' -e "^755 $data\$" <<<"$modes" || true)
	[ -z "$wrong" ] || fail "written with the wrong mode: $wrong"
	;;
customize_reports)
	new_root
	power=$root/sys/class/power_supply
	printf 'Discharging\n' >"$power/battery/status"
	printf -- '-250000\n' >"$power/battery/current_now"
	printf '50\n' >"$power/battery/capacity"
	chmod 644 "$power/battery/capacity"
	before=$(ls -lR --full-time "$root/sys")

	out=$(install arm64 true) || fail "refused a phone with everything: $out"
	expect_match "$out" "^- corvelle will follow capacity_raw: capacity_raw 5000 reads as hundredths of the gauge's 50 % .battery/capacity.$" "both sources"
	expect_match "$out" "^- corvelle 将跟随 capacity_raw：capacity_raw 为 5000，是电量计 50 %（battery/capacity）的百分之一单位$" "both sources, in Chinese"
	expect_match "$out" "^- Battery files present: battery/status, battery/current_now, battery/capacity$" "the battery files"
	if grep -q 'write permission' <<<"$out"; then fail "warned of a writable capacity"; fi
	[ "$(ls -lR --full-time "$root/sys")" = "$before" ] || fail "it changed /sys"
	expect_state "^【已安装，重启后启动 / installed; starts at the next boot】$"
	[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"

	mv "$power/bms/capacity_raw" "$root/tmp/raw"
	out=$(install arm64 true) || fail "refused real_capacity alone: $out"
	expect_match "$out" "^- corvelle will follow real_capacity: this phone has real_capacity alone \\(whole percent\\)$" "real_capacity alone"
	mv "$root/tmp/raw" "$power/bms/capacity_raw"
	mv "$power/bms/real_capacity" "$root/tmp/percent"
	out=$(install arm64 true) || fail "refused capacity_raw alone: $out"
	expect_match "$out" "^- corvelle will follow capacity_raw: capacity_raw 5000 reads as hundredths" "capacity_raw alone"
	# The 0-255 byte, with nothing to follow in its place: it installs, and
	# says corvelle would not start.
	set_battery "$root" raw=128 gauge=50
	out=$(install arm64 true) || fail "refused a byte-scale capacity_raw: $out"
	expect_match "$out" "^! With this phone's figures now, corvelle would not start: capacity_raw 128 reads as the 0–255 scale of a 50 % gauge \\(bms/capacity\\), and this phone has no real_capacity; it checks again at every boot$" "the byte scale"
	expect_match "$out" "^! 按本机此刻的读数，corvelle 不会启动：capacity_raw 为 128，是电量计 50 %（bms/capacity）的 0–255 刻度，且本机没有 real_capacity；每次开机都会重新检查$" "the byte scale, in Chinese"
	set_battery "$root" raw=5000 && rm "$power/bms/capacity"
	# A driver whose current into the battery is positive: the hold ends at once.
	set_battery "$root" status=Charging current=1200000
	out=$(install arm64 true) || fail "refused a positive charging current: $out"
	expect_match "$out" "^! On this phone current_now is positive while charging \\(1200000\\): .* ends as soon as the battery is full, and shows 100$" "the positive current"
	expect_match "$out" "^! 本机充电时 current_now 为正（1200000）" "the positive current, in Chinese"
	set_battery "$root" status=Charging current=-1200000
	out=$(install arm64 true)
	if grep -q 'positive' <<<"$out"; then fail "a negative charging current called positive: $out"; fi
	set_battery "$root" status=Discharging current=250000
	mv "$power/bms/capacity_raw" "$root/tmp/raw"
	if out=$(install arm64 true); then fail "installed without a real-capacity file: $out"; fi
	expect_match "$out" "^! 本机没有 /sys/class/power_supply/bms/capacity_raw 或 /sys/class/power_supply/bms/real_capacity.* / This phone has neither /sys/class/power_supply/bms/capacity_raw nor /sys/class/power_supply/bms/real_capacity: corvelle cannot work here$" "no source"
	mv "$root/tmp/raw" "$power/bms/capacity_raw"

	for file in status current_now capacity; do
		mv "$power/battery/$file" "$root/tmp/$file"
		if out=$(install arm64 true); then fail "installed without battery/$file: $out"; fi
		expect_match "$out" "^! 本机缺少电池文件：/sys/class/power_supply/battery/$file，.* / This phone lacks the battery file\\(s\\): /sys/class/power_supply/battery/$file; corvelle cannot work here$" "no battery/$file"
		mv "$root/tmp/$file" "$power/battery/$file"
	done
	mv "$power/battery/status" "$root/tmp/status"
	mv "$power/battery/capacity" "$root/tmp/capacity"
	if out=$(install arm64 true); then fail "installed without two battery files: $out"; fi
	expect_match "$out" "This phone lacks the battery file\\(s\\): /sys/class/power_supply/battery/status /sys/class/power_supply/battery/capacity;" "two missing"
	mv "$root/tmp/status" "$root/tmp/capacity" "$power/battery/"

	chmod 444 "$power/battery/capacity"
	out=$(install arm64 true) || fail "refused a read-only capacity: $out"
	expect_match "$out" "^! battery/capacity carries no write permission bit: .*exit status 3 at its first cycle$" "the warning"
	expect_match "$out" "^! battery/capacity 没有任何写权限位" "the warning, in Chinese"

	# From a recovery the phone's files are not the running system's.
	rm -f "$power"/bms/* "$power"/battery/*
	out=$(install arm64 false) || fail "a recovery install was refused: $out"
	expect_match "$out" "^- Installed from recovery: the phone's battery files were not checked" "from recovery"
	if grep -q 'This phone' <<<"$out"; then fail "checked from recovery: $out"; fi
	;;
customize_only_on_arm64)
	new_root
	chmod 644 "$root/data/adb/modules/corvelle/corvelle"
	if out=$(install x64 false); then
		fail "installed on x64: $out"
	fi
	expect_match "$out" "64-bit ARM.*x64" "the refusal"
	out=$(install arm64 false) || fail "refused arm64: $out"
	[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"
	[ -d "$root/data/adb/corvelle" ] || fail "no data folder"
	# An installer that sets no ARCH: the machine's own name decides, and
	# an arm64 phone's kernel calls itself aarch64.
	for machine in aarch64 x86_64 armv8l; do
		if out=$(install "" false "$machine"); then
			[ "$machine" = aarch64 ] || fail "installed on $machine: $out"
		else
			[ "$machine" != aarch64 ] || fail "refused aarch64 without ARCH: $out"
			expect_match "$out" "64-bit ARM.*$machine" "the refusal on $machine"
		fi
	done
	;;
fixture_keeps_its_promises)
	# What the phone's root promises its cases: the scripts run with the
	# managers' umask 0, and every reading ends with a newline, as sysfs
	# attributes do, or is empty when asked to be.
	new_root
	[ "$(in_root "$root" "$phone_sh" -c umask)" -eq 0 ] || fail "the phone's shell runs with umask $(in_root "$root" "$phone_sh" -c umask)"
	[ "$(in_root "$root" "${manager_sh[@]}" -c umask)" -eq 0 ] || fail "the manager's shell runs with another umask"
	set_battery "$root" status=Charging current=-5 shown=7 raw=9962 percent=99
	for key in status current shown raw percent; do
		file=$root/sys/class/power_supply/${battery_file[$key]}
		[ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || fail "$key does not end with a newline"
		[ "$(wc -l <"$file")" -eq 1 ] || fail "$key is not one line"
	done
	[ "$(cat "$root/sys/class/power_supply/battery/status")" = Charging ] || fail "status is not what was set"
	set_battery "$root" status=
	[ ! -s "$root/sys/class/power_supply/battery/status" ] || fail "an empty reading is not an empty file"
	;;
marker_directory_counts)
	# Only the marker's existence counts: a directory is a marker as well,
	# in the module list as in the report.
	new_root
	mkdir "$root/data/adb/corvelle/no_trickle"
	boot
	wait_for "the daemon to start" up
	description_has "$(printf '%s' "【满电保持已关闭 / full-charge hold off】")" ||
		fail "no hold-off note with a marker directory: $(description)"
	expect_match "$(on_phone report.sh)" "^hold=off$" "the report"
	on_phone hold.sh on >/dev/null
	[ ! -e "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh on left the marker directory"
	if description_has "满电保持已关闭"; then fail "the note stayed: $(description)"; fi
	;;
report_of_a_copy_by_hand)
	# A copy started by hand is found by the scan of /proc, and the report
	# gives its pid as a number.
	new_root
	start_in_root "$root" /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity
	wait_for "the copy started by hand" running
	report=$(on_phone report.sh)
	expect_match "$report" "^state=running$" "the state"
	expect_match "$report" "^pid=[1-9][0-9]*$" "the pid"
	if grep -q '^since=' <<<"$report"; then fail "a start of its own for a copy by hand: $report"; fi
	;;
read_state_is_silent)
	# With no state file yet, nothing that reads the state says anything on
	# its standard error, in either shell.
	new_root
	errors=$(in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/status.sh && read_state &&
		echo "state=$state" >/dev/null' 2>&1 >/dev/null)
	[ -z "$errors" ] || fail "read_state said: $errors"
	errors=$(on_phone report.sh 2>&1 >/dev/null)
	[ -z "$errors" ] || fail "report.sh said: $errors"
	expect_match "$(on_phone report.sh)" "^state=not_started$" "the report with no state"
	;;
notifications_wait_for_the_boot)
	# An unset sys.boot_completed is no completed boot: neither the stop
	# notification nor the not-started one comes before the boot has.
	new_root
	rm "$root/tmp/boot_completed"
	boot
	wait_for "the daemon to start" up
	stop_daemon 2
	# The notifier asks getprop until the boot completes; it has asked
	# twice, so it is waiting, and has posted nothing.
	wait_for "the notifier to wait for the boot" sh -c "[ \"\$(cat '$root/tmp/getprop.count' 2>/dev/null || echo 0)\" -ge 2 ]"
	posted 1 && fail "posted before the boot completed"
	echo 1 >"$root/tmp/boot_completed"
	wait_for "the notification once the boot completed" posted 1
	;;
update_binary_runs_magisks_installer)
	# The stub sources Magisk's installer by its path, and no other file of
	# that name under /data/adb; without Magisk's it says who installs the zip.
	new_root
	stub=$root/data/adb/modules/corvelle/update-binary
	cp "$module/META-INF/com/google/android/update-binary" "$stub"
	mkdir -p "$root/data/adb/aaa" "$root/data/adb/magisk"
	printf 'install_module() { echo "ran aaa"; }\n' >"$root/data/adb/aaa/util_functions.sh"
	out=$(in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/update-binary 3 1 /tmp/corvelle.zip 2>&1) &&
		fail "installed with no installer of Magisk's: $out"
	expect_match "$out" "^ui_print ! Install this zip from the module list of a root manager: Magisk, KernelSU or APatch\.$" "the refusal"
	expect_match "$out" "^ui_print ! 请在 root 管理器" "the refusal, in Chinese"
	printf 'install_module() { echo "installed $ZIPFILE"; }\n' >"$root/data/adb/magisk/util_functions.sh"
	out=$(in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/update-binary 3 1 /tmp/corvelle.zip 2>&1) ||
		fail "Magisk's installer failed: $out"
	[ "$out" = "installed /tmp/corvelle.zip" ] || fail "not Magisk's installer: $out"
	;;
uninstall_removes_the_data)
	new_root
	mkdir -p "$root/data/adb/corvelle"
	touch "$root/data/adb/corvelle/no_trickle" "$root/data/adb/corvelle/corvelle.log"
	in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/uninstall.sh
	[ -e "$root/data/adb/corvelle" ] && fail "/data/adb/corvelle is still there"
	;;
shellcheck)
	command -v shellcheck >/dev/null || fail "shellcheck is not installed"
	shellcheck -s sh "$module"/*.sh "$module/META-INF/com/google/android/update-binary"
	;;
zip_layout)
	[ -f "$zip" ] || fail "no $zip: build it with cmake --build build-arm64 --target module"
	listing=$(unzip -Z "$zip")
	# The entries in their fixed order, whatever order the filesystem lists them in.
	names=$(unzip -Z1 "$zip" | paste -sd' ')
	want="module.prop corvelle customize.sh service.sh action.sh uninstall.sh status.sh notify.sh report.sh hold.sh META-INF/com/google/android/update-binary META-INF/com/google/android/updater-script webroot/index.html webroot/corvelle.js webroot/corvelle.css"
	[ "$names" = "$want" ] || fail "the zip holds, in this order: $names"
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
	grep -q INTERP <<<"$programs" && fail "the daemon in the zip is not static"
	;;
*)
	fail "no case $case"
	;;
esac
echo "ok: $case"
