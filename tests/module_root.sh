# shellcheck shell=bash
# The module's fixture root, for its scripts' tests and the page's: a
# folder laid out like the phone with Debian's static busybox as its shell,
# the module's scripts installed, and stand-ins for the daemon and for the
# platform's pidof, getprop, su and cmd. Sourced; the caller defines fail
# and sets module to the module's source folder.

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
	sed -e 's/@PROJECT_VERSION@/1.2.3/; s/@CORVELLE_VERSION_CODE@/10203/; /@CORVELLE_UPDATE_JSON_LINE@/d' \
		"$module/module.prop.in" >"$root/data/adb/modules/corvelle/module.prop"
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

	# The platform's getprop, su and cmd. Each su and cmd call is recorded
	# as it came: its arguments, what it read, and as whom cmd ran. cmd
	# keeps the notification shade: one file per tag, the latest post.
	mkdir -p "$root/system/bin"
	echo 1 >"$root/tmp/boot_completed"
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
CORVELLE_TEST_UID=2000 exec sh -c "$command" <"/tmp/su.$n.input"
STANDIN
	cat >"$root/system/bin/cmd" <<'STANDIN'
#!/bin/sh
n=$(($(cat /tmp/cmd.count 2>/dev/null || echo 0) + 1))
echo "$n" >/tmp/cmd.count
printf '%s\0' "$@" >"/tmp/cmd.$n.args"
echo "${CORVELLE_TEST_UID:-0}" >"/tmp/cmd.$n.uid"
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
