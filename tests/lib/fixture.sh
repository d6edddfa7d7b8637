# shellcheck shell=bash
# The one vocabulary of the shell side's fixture roots: temporary folders
# laid out like the phone, for the tools (demo, soak, picture, measure), the
# daemon's shell tests, the module's script tests and the WebUI test. Sourced
# by bash; its plain-sh core, fixture_core.sh, by the VM's /init too.
#
#   make_root DAEMON                  a phone for the daemon alone: the
#                                     battery files and the data folder, the
#                                     daemon as /corvelle
#   make_root --module MODULE_DIR     a phone with the module installed in
#                                     /data/adb/modules/corvelle: its scripts,
#                                     a stand-in daemon, a shell, /proc and
#                                     stand-ins for getprop, su and cmd
#   set_battery ROOT KEY=VALUE...     the battery's readings, each file
#                                     replaced in one rename
#   in_root ROOT COMMAND...           COMMAND chrooted in ROOT
#   start_in_root ROOT COMMAND...     the same in the background; daemon_pid
#   published ROOT PID                the daemon's next publish
#   remove_root ROOT                  ends what runs in ROOT and removes it
#   traced_daemon, end_traced         a daemon under strace, and its end
#   fail MESSAGE                      the test fails, with show_on_failure's
#                                     context where the test defines it
#   wait_for WHAT COMMAND...          COMMAND until it holds, within the patience
#   expect_match TEXT REGEX WHAT      TEXT matches REGEX, in UTF-8
#
# Both kinds of root start as tests/lib/phone.layout lays out a phone, as
# the C++ fixture's and the VM's do: a battery discharging at 50 %.
#
# The module's root comes in two shells, chosen by CORVELLE_ROOT_SHELL:
# busybox (the default), where Debian's static busybox is every shell and
# command; or android, Android's own userland: Debian's mksh as
# /system/bin/sh with toybox's applets and one-true-awk in /system/bin, /bin
# a link to /system/bin, and the root manager's busybox apart in
# /data/adb/ksu/bin, as on a phone. Its stand-in daemon is the executable
# CORVELLE_STANDIN, and its guard the executable CORVELLE_GUARD, this
# machine's build of the module's own. In either:
#   phone_sh    the shell of su -c, adb shell and the WebUI's commands
#   manager_sh  the root manager's shell, which runs service.sh at boot,
#               the installer and the removal (an array)
# shellcheck disable=SC2034,SC2016 # the names are for the scripts that source this; single-quoted scripts run in the root

root_shell=${CORVELLE_ROOT_SHELL:-busybox}
phone_sh=/system/bin/sh
case $root_shell in
busybox) manager_sh=(/bin/sh) ;;
android) manager_sh=(/system/bin/env ASH_STANDALONE=1 PATH=/data/adb/ksu/bin:/system/bin /data/adb/ksu/bin/busybox sh) ;;
*)
	echo "CORVELLE_ROOT_SHELL is busybox or android, not $root_shell" >&2
	exit 1
	;;
esac

# patience, fail, wait_for and the phone's layout: the plain-sh core, which
# the VM's busybox sh runs too.
fixture_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/lib/fixture_core.sh
. "$fixture_lib/fixture_core.sh"

# ------------------------------------------------------------------------
# The judgements of every shell test and tool, beside fail and wait_for

# expect_match TEXT REGEX WHAT: TEXT matches the extended REGEX, or the
# test fails on WHAT. The patterns hold Chinese, in bracket expressions too
# ([^】]): grep reads them in UTF-8 whatever the caller's locale, which may
# be none at all. grep reads the text from a here-string, never from printf
# through a pipe: bash's printf writes a line at a time, grep -q ends at its
# first match, and a later line's write then ends printf with SIGPIPE,
# which pipefail takes for the whole test failing. (Here-strings
# throughout, for that.)
expect_match() {
	LC_ALL=C.UTF-8 grep -Eq -- "$2" <<<"$1" || fail "$3: expected /$2/ in: $1"
}

# chroot, wherever Debian puts it: an ordinary user's PATH lacks /usr/sbin.
chroot_program=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot) ||
	{ echo "chroot is not installed (Debian: coreutils)" >&2 && exit 1; }

# The stand-in daemon's files in a module root, the names
# tests/standin_daemon.cpp uses: the argument it was started with, one line
# a start; its pid while it runs; the exit status the test writes for it to
# end with, and the line it then prints; the pid of a namesake that only
# calls itself corvelle.
standin_started=/tmp/started
standin_running=/tmp/running
standin_stop=/tmp/stop
standin_message=/tmp/stop-message
standin_idle=/tmp/idle

# The readings set_battery sets, and the files they go to.
declare -gA battery_file=([status]=battery/status [current]=battery/current_now [shown]=battery/capacity
	[raw]=bms/capacity_raw [percent]=bms/real_capacity [gauge]=bms/capacity)

# set_battery ROOT KEY=VALUE...: status, current (µA), shown
# (battery/capacity), raw (bms/capacity_raw), percent (bms/real_capacity),
# gauge (bms/capacity, the gauge's own percent, which no root has at first):
# each file becomes VALUE and a newline, or nothing at all for an empty
# VALUE, in one rename, so that the daemon reads the old text or the new
# one, never half of either; marker=yes or no creates or removes the
# no-trickle marker. (shown=- marks battery/capacity as not written yet,
# for published.)
set_battery() {
	local root=$1 pair key value file
	shift
	for pair in "$@"; do
		key=${pair%%=*} value=${pair#*=}
		if [ "$key" = marker ]; then
			if [ "$value" = yes ]; then : >"$root/data/adb/corvelle/no_trickle"; else rm -f "$root/data/adb/corvelle/no_trickle"; fi
			continue
		fi
		file=$root/sys/class/power_supply/${battery_file[$key]:?"set_battery: no reading $key"}
		if [ -n "$value" ]; then
			printf '%s\n' "$value" >"$file.new"
		else
			: >"$file.new"
		fi
		mv -f "$file.new" "$file"
	done
}

# make_root DAEMON | --module MODULE_DIR: prints the new root's path.
make_root() {
	local root
	root=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-root-XXXXXX")
	chmod 755 "$root"
	lay_out_phone "$root"
	if [ "$1" = --module ]; then
		module_root "$root" "$2" || { remove_root "$root" && return 1; }
	else
		cp "$1" "$root/corvelle"
	fi
	printf '%s\n' "$root"
}

# root_command ROOT COMMAND...: sets the array argv to what runs COMMAND
# chrooted in ROOT, for a caller that execs it. Anyone but root enters a
# user namespace first, before anything else: a tracer in the array
# `tracer` attaches after it, and sees the command alone. A root with a
# /proc folder is the module's: COMMAND runs in a mount namespace of its own
# where the root's /dev/null and /proc are the real ones, with umask 0 as
# the root managers run the module's scripts, and an environment of its PATH
# alone; for anyone but root, everything in that root shares one user
# namespace, held by a process of its own (ROOT.userns has its pid), so
# that its processes may read each other's /proc/PID/exe as they may on a
# phone.
tracer=()
root_command() {
	local root=$1 as_user=()
	shift
	[ "$(id -u)" -eq 0 ] || as_user=(--user --map-root-user)
	if [ -d "$root/proc" ]; then
		[ ${#as_user[@]} -eq 0 ] || as_user=(nsenter --user --preserve-credentials --target "$(namespace_holder "$root")")
		argv=("${as_user[@]}" unshare --mount /bin/sh -c \
			'mount --bind /dev/null "$0/dev/null" && mount --rbind /proc "$0/proc" && umask 0 && shift &&
			exec "$@"' "$root" - "${tracer[@]}" "$chroot_program" "$root" /bin/env -i PATH=/bin:/system/bin "$@")
	elif [ ${#as_user[@]} -gt 0 ]; then
		argv=(unshare "${as_user[@]}" "${tracer[@]}" "$chroot_program" "$root" "$@")
	else
		argv=("${tracer[@]}" "$chroot_program" "$root" "$@")
	fi
}

# in_root ROOT COMMAND...: COMMAND chrooted in ROOT, in the foreground.
in_root() {
	local argv
	root_command "$@"
	"${argv[@]}"
}

# start_in_root ROOT COMMAND...: the same in the background, and sets
# daemon_pid to it: the process becomes COMMAND.
start_in_root() {
	local argv
	root_command "$@"
	"${argv[@]}" &
	daemon_pid=$!
}

# published ROOT PID: waits for the daemon's next write of battery/capacity
# (after set_battery ROOT shown=-) and prints it; fails when the daemon ends
# or nothing comes within the patience.
published() {
	local capacity=$1/sys/class/power_supply/battery/capacity deadline=$((SECONDS + patience)) text
	while :; do
		text=$(cat "$capacity" 2>/dev/null || true)
		if [ -n "$text" ] && [ "$text" != "-" ]; then
			printf '%s\n' "$text"
			return 0
		fi
		if ! kill -0 "$2" 2>/dev/null; then
			echo "the daemon has stopped" >&2
			return 1
		fi
		if [ "$SECONDS" -ge "$deadline" ]; then
			echo "the daemon published nothing in $patience seconds" >&2
			return 1
		fi
		sleep 0.05
	done
}

# remove_root ROOT: tells a stand-in daemon to end, ends what else still
# runs in ROOT (the end of a stop being logged, a notification on its way)
# and removes it.
remove_root() {
	local root=$1 proc
	[ -n "$root" ] && [ -d "$root" ] || return 0
	if [ -d "$root/data/adb/modules" ]; then
		echo 0 >"$root$standin_stop" 2>/dev/null || true
		# the stand-in notices within a twentieth of a second; give it a little more
		for _ in 1 2 3 4 5 6 7 8 9 10; do
			[ -e "$root$standin_running" ] || break
			sleep 0.1
		done
	fi
	# A process of the root may start another while the table is read
	# (a shell its guard): look again until a look finds none.
	local found=yes
	for _ in $(seq 50); do
		[ -n "$found" ] || break
		found=
		for proc in /proc/[0-9]*; do
			[ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] || continue
			kill -KILL "${proc#/proc/}" 2>/dev/null && found=yes
		done
	done
	if [ -f "$root.userns" ]; then
		local holder
		! holder=$(namespace_holder "$root" 2>/dev/null) || kill -KILL "$holder" 2>/dev/null || true
		rm -f "$root.userns"
	fi
	for _ in 1 2 3 4 5 6 7 8 9 10; do
		rm -rf "$root" "$root.out" "$root.trace" 2>/dev/null && break
		sleep 0.1
	done
}

# watchdog SECONDS: once this script has run for SECONDS, it is sent TERM
# and what it runs in the foreground ends too, so that the script's own
# traps report it and remove its roots well before an outer time limit
# (CTest's kills without warning) could leave them behind. The caller traps
# TERM and ends the watchdog on EXIT with end_watchdog.
watchdog_pid=
watchdog() {
	local parent=$$
	(
		exec </dev/null >/dev/null 2>&1
		sleep "$1"
		kill -TERM "$parent"
		pkill -TERM -P "$parent"
	) &
	watchdog_pid=$!
	disown "$watchdog_pid"
}
end_watchdog() {
	[ -z "$watchdog_pid" ] || { pkill -KILL -P "$watchdog_pid"; kill -KILL "$watchdog_pid"; } 2>/dev/null || true
	watchdog_pid=
}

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

# namespace_holder ROOT: the pid of the process that holds ROOT's user
# namespace (ROOT.userns: its pid and its namespace), while it still holds
# it: a holder that has ended may have left its pid to another process,
# which is not to be entered nor killed.
namespace_holder() {
	local pid namespace
	read -r pid namespace <"$1.userns" || return 1
	if [ -z "$namespace" ] || [ "$(readlink "/proc/$pid/ns/user" 2>/dev/null)" != "$namespace" ]; then
		echo "the user namespace's holder of $1 has ended" >&2
		return 1
	fi
	printf '%s\n' "$pid"
}

# holds_namespace PID: the holder PID has mapped root in its user
# namespace; a holder that has ended fails the wait at once.
holds_namespace() {
	local map=''
	[ -d "/proc/$1" ] || fail "the user namespace's holder has ended"
	# The namespace first: before unshare, the map read is this one's own.
	[ "$(readlink "/proc/$1/ns/user")" != "$(readlink /proc/self/ns/user)" ] || return 1
	read -r map 2>/dev/null <"/proc/$1/uid_map" || true
	[ -n "$map" ]
}

# module_root ROOT MODULE_DIR: the module, its shell and the platform's
# stand-ins, in ROOT.
module_root() {
	local root=$1 module=$2 busybox program mksh toybox awk holder
	mkdir -p "$root/dev" "$root/proc" "$root/tmp" "$root/system/bin" "$root/data/adb/modules/corvelle"
	touch "$root/dev/null"
	if [ "$(id -u)" -ne 0 ]; then
		unshare --user --map-root-user sleep infinity </dev/null >/dev/null 2>&1 &
		holder=$!
		# The namespace is ready once it maps root: unshare makes it, then
		# writes the map, then becomes sleep. Entered before the map is
		# written, a process has no rights in it, and unshare --mount is
		# refused (EPERM); a busy machine may take seconds to get there.
		# (Until it is waited for, the holder's pid is this shell's child's.)
		(wait_for "the user namespace's holder to map root" holds_namespace "$holder") ||
			{ kill -KILL "$holder" 2>/dev/null; return 1; }
		echo "$holder $(readlink "/proc/$holder/ns/user")" >"$root.userns"
	fi
	busybox=$(command -v busybox) || { echo "busybox is not installed (Debian: busybox-static)" >&2 && return 1; }
	[ -x "${CORVELLE_STANDIN:-}" ] || { echo "no stand-in daemon: CORVELLE_STANDIN is '${CORVELLE_STANDIN:-}'" >&2 && return 1; }
	[ -x "${CORVELLE_GUARD:-}" ] || { echo "no guard: CORVELLE_GUARD is '${CORVELLE_GUARD:-}'" >&2 && return 1; }
	if [ "$root_shell" = busybox ]; then
		mkdir "$root/bin"
		cp "$busybox" "$root/bin/busybox"
		ln -s busybox "$root/bin/env"
		in_root "$root" /bin/busybox --install -s /bin ||
			{ echo "cannot run busybox in the fixture root (is it static?)" >&2 && return 1; }
		ln -s /bin/busybox "$root/system/bin/sh"
	else
		# Android's /bin is /system/bin.
		ln -s system/bin "$root/bin"
		mksh=$(command -v mksh) || { echo "mksh is not installed (Debian: mksh)" >&2 && return 1; }
		toybox=$(command -v toybox) || { echo "toybox is not installed (Debian: toybox)" >&2 && return 1; }
		awk=$(command -v original-awk) || { echo "original-awk is not installed (Debian: original-awk)" >&2 && return 1; }
		copy_with_libraries "$root" "$mksh" "$toybox" "$awk"
		mv "$root$mksh" "$root/system/bin/sh"
		mv "$root$toybox" "$root/system/bin/toybox"
		mv "$root$awk" "$root/system/bin/awk"
		for program in $("$toybox"); do
			[ -e "$root/system/bin/$program" ] || ln -s toybox "$root/system/bin/$program"
		done
		mkdir -p "$root/data/adb/ksu/bin"
		cp "$busybox" "$root/data/adb/ksu/bin/busybox"
		in_root "$root" /system/bin/sh -c 'echo "$KSH_VERSION"' | grep -q MIRBSD ||
			{ echo "cannot run mksh in the fixture root" >&2 && return 1; }
		# Android's C library knows its users without a file: toybox's id
		# built on Debian's needs one to name root.
		mkdir -p "$root/etc"
		echo 'root:x:0:0:root:/:/system/bin/sh' >"$root/etc/passwd"
		echo 'root:x:0:' >"$root/etc/group"
	fi
	cp "$module"/*.sh "$root/data/adb/modules/corvelle/"
	sed -e 's/@PROJECT_VERSION@/1.2.3/; s/@CORVELLE_VERSION_CODE@/10203/; /@CORVELLE_UPDATE_JSON_LINE@/d' \
		"$module/module.prop.in" >"$root/data/adb/modules/corvelle/module.prop"

	# The daemon's stand-in: notes how it was started and that it runs, then
	# runs until the test tells it what to print and with which status to end.
	cp "$CORVELLE_STANDIN" "$root/data/adb/modules/corvelle/corvelle"
	chmod 755 "$root/data/adb/modules/corvelle/corvelle"
	# The module's guard itself, built for this machine.
	cp "$CORVELLE_GUARD" "$root/data/adb/modules/corvelle/guard"
	chmod 755 "$root/data/adb/modules/corvelle/guard"

	# The platform's getprop, su and cmd. Each su and cmd call is recorded
	# as it came: its arguments, what it read, and as whom cmd ran. cmd
	# keeps the notification shade: one file per tag, the latest post.
	echo 1 >"$root/tmp/boot_completed"
	# (Android's toybox has a getprop of its own: the stand-in replaces it.)
	rm -f "$root/system/bin/getprop" "$root/system/bin/su" "$root/system/bin/cmd"
	cat >"$root/system/bin/getprop" <<'STANDIN'
#!/bin/sh
# Each ask whether the boot has completed is counted.
if [ "$1" = sys.boot_completed ]; then
	n=$(($(cat /tmp/getprop.count 2>/dev/null || echo 0) + 1))
	echo "$n" >/tmp/getprop.count.new && mv /tmp/getprop.count.new /tmp/getprop.count
	cat /tmp/boot_completed 2>/dev/null
fi
# A property a test set, such as the phone's language.
[ -e "/tmp/prop.$1" ] && cat "/tmp/prop.$1"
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

# traced_daemon STRACE_PID [NAME]: waits for strace's child to have become
# the daemon (or the program NAME, such as guard) and prints its pid; strace
# may start and end a child of its own first. Fails at once when strace has
# ended, or past the patience.
traced_daemon() {
	local deadline=$((SECONDS + patience)) children child
	while [ "$SECONDS" -lt "$deadline" ]; do
		children=()
		if ! read -ra children 2>/dev/null <"/proc/$1/task/$1/children"; then
			kill -0 "$1" 2>/dev/null || { echo "strace ended before the daemon started" >&2 && return 1; }
		fi
		for child in "${children[@]}"; do
			if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "${2:-corvelle}" ]; then
				printf '%s\n' "$child"
				return 0
			fi
		done
		sleep 0.01
	done
	echo "${2:-the daemon} did not start under strace in $patience seconds" >&2
	return 1
}

# end_traced TRACE STRACE_PID [PID...]: ends every process strace's record
# TRACE names (a record that is a regular file), and each PID, then waits
# for strace, which sees them end and ends itself; the traced processes go
# first, for strace would leave them running if it went first.
end_traced() {
	local traced
	[ ! -f "$1" ] || [ ! -s "$1" ] || while read -r traced; do
		kill -KILL "$traced" 2>/dev/null || true
	done < <(awk '{ print $1 }' "$1" | sort -u)
	for traced in "${@:3}"; do
		[ -z "$traced" ] || kill -KILL "$traced" 2>/dev/null || true
	done
	[ -z "$2" ] || wait "$2" 2>/dev/null || true
}

# memory_of PID: the process's resident set and anonymous memory in kB.
# Resident counts the executable's own pages too; anonymous memory is what
# the process itself holds: stack, heap, data written.
memory_of() {
	awk '/^Rss:/ { r = $2 } /^Anonymous:/ { a = $2 } END { print r, a }' "/proc/$1/smaps_rollup"
}
