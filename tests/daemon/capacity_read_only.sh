# shellcheck shell=bash
# A battery/capacity that exists but is not writable (a read-only bind
# mount in a mount namespace of the test's own, which even root cannot
# write through) stops the daemon with status 4 and its line, not 3.
# Single-quoted texts are scripts for the shell inside the mount namespace.
# shellcheck disable=SC2016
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
