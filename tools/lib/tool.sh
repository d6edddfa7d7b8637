# shellcheck shell=bash
# What the tools here do alike, sourced by each of them: the usage, from the
# tool's own header, for --help and for an argument it does not know; and
# the end of everything a run started, when a person interrupts it.
#
#   usage_of TOOL              the tool's "# Usage:" lines, as they stand,
#                              read from tools/ whatever the folder
#   no_such_option TOOL ARG    --help: the usage, and the tool ends with 0;
#                              anything else: refused, and it ends with 2
#   no_arguments TOOL ARG...   the same for a tool that takes none
#   end_session SID            every process of session SID ended, after
#                              time for its own clean-up
#   idle SECONDS               a wait that starts no process
#   clock_now                  clock_us: bash's clock in microseconds
#   pictures_digest            the digest of what the page's pictures show:
#                              the words file and the page's sources
#   need GROUP...              the Debian packages of each GROUP installed
#                              (the groups are listed at need_group)
#   every SECONDS SAY PID...   SAY run every SECONDS while any PID runs
#   project_version            the release number, from CMakeLists.txt
#   vm_cache_dir               where tools/vm-test keeps Debian's kernels
#   busybox_root ROOT          busybox and its applets in ROOT/bin
#
# It gives every tool the fixture library's plain-sh core as well
# (tests/lib/fixture_core.sh: fail, wait_for, the patience), so a tool fails
# as a test does, under its own name: "tools/demo: ...".
fixture_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/lib" && pwd)
# shellcheck source=tests/lib/fixture_core.sh
. "$fixture_lib/fixture_core.sh"
case $0 in
tools/* | */tools/*) fail_as=tools/${0##*/} ;;
esac

# usage_of TOOL: the lines from "# Usage:" to the end of its comment block,
# of the tool of that name beside this library: a tool that has changed
# folder since it started (most go to the tree's top) has a $0 that names
# nothing from there.
tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage_of() {
	sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$tools_dir/${1##*/}"
}

no_such_option() {
	case $2 in
	-h | --help)
		usage_of "$1"
		exit 0
		;;
	esac
	{
		echo "tools/${1##*/}: unknown argument: $2"
		usage_of "$1"
	} >&2
	exit 2
}

no_arguments() {
	[ $# -le 1 ] || no_such_option "$1" "$2"
}

# end_session SID: TERM to every process of the session, and time for each
# to end as a TERM ends it, its own clean-up done (a case removes its
# fixture root and its work): KILL only to any still there after
# end_session_grace seconds (30), on bash's clock, however slowly a busy
# machine runs pgrep. A step run with setsid is its own session, with
# whatever it started: its tests, their daemons and namespace holders.
end_session_grace=30
end_session() {
	local until
	clock_now
	until=$((clock_us + end_session_grace * 1000000))
	pkill -TERM -s "$1" 2>/dev/null || return 0
	while pgrep -s "$1" >/dev/null 2>&1; do
		clock_now
		if [ "$clock_us" -ge "$until" ]; then
			pkill -KILL -s "$1" 2>/dev/null || true
			return 0
		fi
		idle 0.1
	done
}

# clock_now: clock_us set to bash's clock in microseconds, whatever the
# locale's decimal mark, with no process started.
clock_us=0
clock_now() {
	clock_us=$((10#${EPOCHREALTIME//[!0-9]/}))
}

# idle SECONDS: a read with a time limit on a pipe nobody writes: it starts
# no process, so that a machine whose every core is busy is not slower at it.
idle_pipe=
idle() {
	local pipe
	if [ -z "$idle_pipe" ]; then
		pipe=$(mktemp -u "${TMPDIR:-/tmp}/corvelle-tick-XXXXXX")
		mkfifo "$pipe"
		exec {idle_pipe}<>"$pipe"
		rm -f "$pipe"
	fi
	read -r -t "$1" -u "$idle_pipe" _ || true
}

# pictures_digest: what docs/webui-pictures.sha256 records of the sources
# the pictures were drawn from; a picture older than these is redrawn.
pictures_digest() {
	cat module/words.sh module/webroot/src/* | sha256sum | cut -d ' ' -f 1
}

# need_group GROUP: the Debian packages of one group, one a line. A tool
# names the groups of what it does; tools/need installs what is missing.
need_group() {
	local list
	case $1 in
	host) list="cmake make g++ libc6-dev musl-dev musl-tools" ;;
	suite) list="libgtest-dev libgmock-dev nodejs" ;;
	arm64) list="musl-dev:arm64 g++-aarch64-linux-gnu binutils-aarch64-linux-gnu" ;;
	lint) list="clang-format shellcheck nodejs" ;;
	shells) list="busybox-static mksh toybox original-awk" ;;
	busybox) list="busybox-static" ;;
	node) list="nodejs" ;;
	qemu-user) list="qemu-user-static" ;;
	zip) list="zip unzip" ;;
	page) list="chromium fonts-roboto-unhinted fonts-noto-cjk" ;;
	fuzz) list="clang libclang-rt-14-dev libfuzzer-14-dev" ;;
	trace) list="strace" ;;
	plot) list="gnuplot-nox" ;;
	executables) list="file binutils" ;;
	vm) list="gcc-12-aarch64-linux-gnu qemu-system-arm cpio dwarves gzip util-linux procps" ;;
	session) list="util-linux procps" ;;
	*) echo "tools/lib/tool.sh: no package group $1" >&2 && return 1 ;;
	esac
	# shellcheck disable=SC2086 # a list of names
	printf '%s\n' $list
}

# need GROUP...: every package of the groups, each once, through tools/need.
need() {
	local group packages=()
	mapfile -t packages < <(for group in "$@"; do need_group "$group" || echo "?$group"; done | awk '!seen[$0]++')
	case " ${packages[*]} " in *" ?"*) return 1 ;; esac
	"$(dirname "${BASH_SOURCE[0]}")/../need" "${packages[@]}"
}

# every SECONDS SAY PID...: while any of the PIDs runs, SAY (a command)
# every SECONDS, the first time SECONDS after the start. The wait is
# idle, a fifth of a second at a time, on bash's own clock: it starts no
# process, so that even a machine whose every core is busy has its line on
# time, and it ends as soon as the last PID does.
every() {
	local interval=$(($1 * 1000000)) say=$2 due now pid running
	shift 2
	clock_now
	due=$((clock_us + interval))
	while :; do
		running=
		for pid in "$@"; do kill -0 "$pid" 2>/dev/null && running=yes && break; done
		[ -n "$running" ] || return 0
		idle 0.2
		clock_now
		now=$clock_us
		[ "$now" -ge "$due" ] || continue
		due=$((now + interval))
		$say
	done
}

# project_version: the release number, as CMakeLists.txt's project() says.
project_version() {
	sed -n 's/^project(corvelle VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt"
}

# vm_cache_dir: the folder of Debian's kernels and their tree, which
# tools/vm-fetch fills, tools/vm-test boots from and tools/clean removes.
vm_cache_dir() {
	echo "${CORVELLE_VM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvelle/vm}"
}

# busybox_root ROOT: the busybox Debian ships in ROOT/bin, with its applets
# beside it, as a phone's are on its PATH. It runs busybox in ROOT, through
# tests/lib/fixture.sh's in_root, which the caller has sourced.
busybox_root() {
	mkdir -p "$1/bin"
	cp "$(command -v busybox)" "$1/bin/busybox"
	in_root "$1" /bin/busybox --install -s /bin
}
