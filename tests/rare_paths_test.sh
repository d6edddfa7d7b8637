#!/usr/bin/env bash
# Two of the daemon's paths that a plain fixture root cannot reach:
#   read_fails_midway   a read that fails after part of a line was stored
#                       is no text, and the cycle writes nothing: strace
#                       makes every second read of the source fail, on a
#                       capacity_raw of "99" with no newline, which the
#                       daemon reads in two calls
#   capacity_read_only  a battery/capacity that exists but is not writable
#                       (a read-only bind mount in a mount namespace of the
#                       test's own, which even root cannot write through)
#                       stops the daemon with status 4 and its line, not 3
#
# Usage: rare_paths_test.sh CASE DAEMON SOURCE_DIR
# Single-quoted texts are scripts for the shell inside the mount namespace.
# shellcheck disable=SC2016
set -euo pipefail
case=$1
daemon=$2
# shellcheck source=tests/lib/fixture.sh
# shellcheck disable=SC1091
. "$3/tests/lib/fixture.sh"

root=$(make_root "$daemon")
trace=$root.trace
strace_pid=
cleanup() {
	end_traced "$trace" "$strace_pid"
	remove_root "$root"
}
trap cleanup EXIT
fail() {
	echo "FAIL: $*" >&2
	[ ! -s "$trace" ] || { echo "--- the calls:" >&2 && cat "$trace" >&2; }
	exit 1
}
capacity=/sys/class/power_supply/battery/capacity

case $case in
read_fails_midway)
	command -v strace >/dev/null || fail "strace is not installed"
	printf 99 >"$root/sys/class/power_supply/bms/capacity_raw"
	set_battery "$root" shown=-
	# The first four pauses return at once; the fifth really waits.
	tracer=(strace -f -qq -e "trace=read,write,nanosleep,clock_nanosleep"
		-e "inject=read:error=EIO:when=2+2" -e "inject=nanosleep,clock_nanosleep:retval=0:when=1..4" -o "$trace")
	start_in_root "$root" /corvelle /sys/class/power_supply/bms/capacity_raw
	strace_pid=$daemon_pid
	deadline=$((SECONDS + patience))
	pauses() {
		local n
		n=$(grep -cE '^[0-9]+ +(clock_)?nanosleep' "$trace" 2>/dev/null) || true
		echo "${n:-0}"
	}
	until [ "$(pauses)" -ge 5 ]; do
		[ "$SECONDS" -lt "$deadline" ] || fail "no fifth pause in $patience seconds"
		kill -0 "$strace_pid" 2>/dev/null || fail "the daemon ended: $(cat "$root/out" 2>/dev/null)"
		sleep 0.05
	done
	# The record must show the fault it was meant to: two bytes read, then
	# a failed read of the same line.
	grep -qE '^[0-9]+ +read\([0-9]+, "99", 5\) += 2$' "$trace" || fail "the line was never read in part"
	grep -qE '^[0-9]+ +read\([0-9]+, 0x[0-9a-f]+, 3\) += -1 EIO .*\(INJECTED\)$' "$trace" ||
		fail "the rest of the line never failed"
	! grep -qE '^[0-9]+ +write\(' "$trace" || fail "a cycle whose read failed midway wrote: $(grep -E 'write\(' "$trace")"
	[ "$(cat "$root$capacity")" = - ] || fail "battery/capacity became $(cat "$root$capacity")"
	echo "ok: four cycles whose source read failed after two bytes wrote nothing"
	;;
capacity_read_only)
	as_user=()
	[ "$(id -u)" -eq 0 ] || as_user=(--user --map-root-user)
	said=$(unshare "${as_user[@]}" --mount /bin/sh -c 'mount --bind "$1$2" "$1$2" &&
		mount -o remount,bind,ro "$1$2" && exec "$3" "$1" /corvelle /sys/class/power_supply/bms/capacity_raw' \
		- "$root" "$capacity" "$chroot_program" </dev/null 2>&1) && status=0 || status=$?
	[ "$status" -eq 4 ] || fail "ended with status $status, not 4: $said"
	[ "$said" = "无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！" ] ||
		fail "said: $said"
	[ "$(cat "$root$capacity")" = 50 ] || fail "battery/capacity became $(cat "$root$capacity")"
	echo "ok: a read-only battery/capacity: status 4 and its line"
	;;
*) fail "no case $case" ;;
esac
