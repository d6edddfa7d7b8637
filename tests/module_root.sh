# shellcheck shell=bash
# The module's fixture root, for its scripts' tests and the page's: a
# folder laid out like the phone, the module's scripts installed, and
# stand-ins for the daemon and for the platform's getprop, su and cmd.
# Sourced; the caller defines fail and sets module to the module's source
# folder. The environment chooses the root:
#   CORVELLE_STANDIN     the stand-in daemon's executable (required)
#   CORVELLE_ROOT_SHELL  busybox (the default): Debian's static busybox is
#                        every shell and command; or android: Android's own
#                        userland, Debian's mksh as /system/bin/sh with
#                        toybox's applets and one-true-awk in /system/bin,
#                        and the root manager's busybox apart, as on a phone.
# Either way, after make_root:
#   phone_sh    the shell of su -c, adb shell and the WebUI's commands
#   manager_sh  the root manager's shell, which runs service.sh at boot,
#               the installer and the removal (an array)
# phone_sh and manager_sh are for the scripts that source this, which set
# module; the single-quoted scripts run in the root.
# shellcheck disable=SC2034,SC2016,SC2154
root_shell=${CORVELLE_ROOT_SHELL:-busybox}
phone_sh=/system/bin/sh
case $root_shell in
busybox)
	root_path=/bin:/system/bin
	manager_sh=(/bin/sh)
	;;
android)
	root_path=/system/bin
	manager_sh=(/system/bin/env ASH_STANDALONE=1 PATH=/data/adb/ksu/bin:/system/bin /data/adb/ksu/bin/busybox sh)
	;;
*)
	echo "CORVELLE_ROOT_SHELL is busybox or android, not $root_shell" >&2
	exit 1
	;;
esac

# Runs a command chrooted in the fixture root with umask 0, as the root
# managers run the module's scripts, in a mount namespace of its own where
# the root's /dev/null and /proc are the real ones; anyone but root also
# enters a user namespace of its own for it.
in_root() {
	local as_root=()
	[ "$(id -u)" -eq 0 ] || as_root=(--user --map-root-user)
	unshare --mount "${as_root[@]}" /bin/sh -c \
		'mount --bind /dev/null "$0/dev/null" && mount --rbind /proc "$0/proc" && umask 0 &&
		path=$1 && shift &&
		exec chroot "$0" /bin/env -i PATH="$path" "$@"' "$root" "$root_path" "$@"
}

cleanup() {
	if [ -n "${root:-}" ]; then
		echo 0 >"$root/tmp/stop" 2>/dev/null || true
		# the stand-in notices within a tenth of a second; give it a little more
		for _ in 1 2 3 4 5 6 7 8 9 10; do
			[ -e "$root/tmp/running" ] || break
			sleep 0.1
		done
		# What the module left running in the root (the end of a stop being
		# logged, a notification on its way) goes with it.
		local proc
		for proc in /proc/[0-9]*; do
			[ "$(readlink "$proc/root" 2>/dev/null)" != "$root" ] || kill -KILL "${proc#/proc/}" 2>/dev/null || true
		done
		for _ in 1 2 3 4 5 6 7 8 9 10; do
			rm -rf "$root" 2>/dev/null && break
			sleep 0.1
		done
	fi
}
trap cleanup EXIT

# copy_with_libraries ROOT PROGRAM...: each PROGRAM and the shared
# libraries it loads, at the same paths in ROOT.
copy_with_libraries() {
	local into=$1 file
	shift
	for file in "$@" $(ldd "$@" 2>/dev/null | grep -o '/[^ ]*' | sort -u); do
		[ -f "$file" ] || continue
		mkdir -p "$into${file%/*}"
		cp -L "$file" "$into$file"
	done
}

make_root() {
	root=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-module-XXXXXX")
	chmod 755 "$root"
	mkdir -p "$root/dev" "$root/proc" "$root/tmp" "$root/system/bin" "$root/data/adb/modules/corvelle" \
		"$root/sys/class/power_supply/bms" "$root/sys/class/power_supply/battery"
	touch "$root/dev/null"
	local busybox program
	busybox=$(command -v busybox) || fail "busybox is not installed (Debian: busybox-static)"
	[ -x "${CORVELLE_STANDIN:-}" ] || fail "no stand-in daemon: CORVELLE_STANDIN is '${CORVELLE_STANDIN:-}'"
	if [ "$root_shell" = busybox ]; then
		mkdir "$root/bin"
		cp "$busybox" "$root/bin/busybox"
		ln -s busybox "$root/bin/env"
		in_root /bin/busybox --install -s /bin || fail "cannot run busybox in the fixture root (is it static?)"
		ln -s /bin/busybox "$root/system/bin/sh"
	else
		# Android's /bin is /system/bin.
		ln -s system/bin "$root/bin"
		local mksh toybox awk
		mksh=$(command -v mksh) || fail "mksh is not installed (Debian: mksh)"
		toybox=$(command -v toybox) || fail "toybox is not installed (Debian: toybox)"
		awk=$(command -v original-awk) || fail "original-awk is not installed (Debian: original-awk)"
		copy_with_libraries "$root" "$mksh" "$toybox" "$awk"
		mv "$root$mksh" "$root/system/bin/sh"
		mv "$root$toybox" "$root/system/bin/toybox"
		mv "$root$awk" "$root/system/bin/awk"
		for program in $("$toybox"); do
			[ -e "$root/system/bin/$program" ] || ln -s toybox "$root/system/bin/$program"
		done
		mkdir -p "$root/data/adb/ksu/bin"
		cp "$busybox" "$root/data/adb/ksu/bin/busybox"
		in_root /system/bin/sh -c 'echo "$KSH_VERSION"' | grep -q MIRBSD || fail "cannot run mksh in the fixture root"
	fi
	cp "$module"/*.sh "$root/data/adb/modules/corvelle/"
	sed -e 's/@PROJECT_VERSION@/1.2.3/; s/@CORVELLE_VERSION_CODE@/10203/; /@CORVELLE_UPDATE_JSON_LINE@/d' \
		"$module/module.prop.in" >"$root/data/adb/modules/corvelle/module.prop"
	printf '5000\n' >"$root/sys/class/power_supply/bms/capacity_raw"
	printf '50\n' >"$root/sys/class/power_supply/bms/real_capacity"

	# The daemon's stand-in: notes how it was started and that it runs, then
	# runs until the test tells it what to print and with which status to end.
	cp "$CORVELLE_STANDIN" "$root/data/adb/modules/corvelle/corvelle"
	chmod 755 "$root/data/adb/modules/corvelle/corvelle"

	# The platform's getprop, su and cmd. Each su and cmd call is recorded
	# as it came: its arguments, what it read, and as whom cmd ran. cmd
	# keeps the notification shade: one file per tag, the latest post.
	echo 1 >"$root/tmp/boot_completed"
	# (Android's toybox has a getprop of its own: the stand-in replaces it.)
	rm -f "$root/system/bin/getprop" "$root/system/bin/su" "$root/system/bin/cmd"
	cat >"$root/system/bin/getprop" <<'STANDIN'
#!/bin/sh
[ "$1" = sys.boot_completed ] && cat /tmp/boot_completed 2>/dev/null
exit 0
STANDIN
	cat >"$root/system/bin/su" <<'STANDIN'
#!/bin/sh
n=$(($(cat /tmp/su.count 2>/dev/null || echo 0) + 1))
echo "$n" >/tmp/su.count
printf '%s\n' "$@" >"/tmp/su.$n.args"
cat >"/tmp/su.$n.input"
[ ! -e /tmp/su-fails ] || exit 1
while [ $# -gt 0 ]; do
	[ "$1" = -c ] && command=$2
	shift
done
CORVELLE_TEST_UID=2000 exec /system/bin/sh -c "$command" <"/tmp/su.$n.input"
STANDIN
	cat >"$root/system/bin/cmd" <<'STANDIN'
#!/bin/sh
n=$(($(cat /tmp/cmd.count 2>/dev/null || echo 0) + 1))
printf '%s\0' "$@" >"/tmp/cmd.$n.args"
echo "${CORVELLE_TEST_UID:-0}" >"/tmp/cmd.$n.uid"
# The count last, and whole: a test that sees it reads the call's record.
echo "$n" >/tmp/cmd.count.new && mv /tmp/cmd.count.new /tmp/cmd.count
[ ! -e /tmp/cmd-fails ] || exit 1
[ "$1 $2" = "notification post" ] || exit 2
shift 2
while :; do
	case $1 in
	-S) shift 2 ;;
	-t) title=$2 && shift 2 ;;
	*) break ;;
	esac
done
mkdir -p /tmp/shade
printf '%s\n%s' "$title" "$2" >"/tmp/shade/$1"
echo "Notification posted"
STANDIN
	chmod 755 "$root/system/bin/getprop" "$root/system/bin/su" "$root/system/bin/cmd"
}
