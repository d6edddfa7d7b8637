#!/usr/bin/env bash
# The suite's own judges, shown runs that must fail: the soak's checker on
# a short strace record of the daemon, the VM test's verdict on made-up
# consoles, picture --check on a CSV and an SVG that differ from what the
# daemon and the data give, the pause test's judge on records of wrong
# pauses, and the checks of the shipped executables on the wrong kind of
# executable. Each case also shows its judge the right input, which must
# pass, so that a judge that always says no is caught as well.
#
# Usage: checkers_test.sh CASE SOURCE_DIR [DAEMON | STANDIN]
set -euo pipefail
case=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-checkers-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

# judged NAME WANT_STATUS MESSAGE_REGEX COMMAND...: COMMAND passes (WANT_STATUS
# pass) or fails (fail) and says MESSAGE on its output or its errors.
judged() {
	local name=$1 want=$2 message=$3 said status=0
	shift 3
	said=$("$@" 2>&1) || status=$?
	case $want in
	pass) [ "$status" -eq 0 ] || fail "$name: judged wrong (status $status): $said" ;;
	fail) [ "$status" -ne 0 ] || fail "$name: passed, but must fail: $said" ;;
	esac
	grep -Eq -- "$message" <<<"$said" || fail "$name: expected /$message/ in: $said"
	echo "ok: $name"
}

case $case in
soak_check)
	# One record of two real cycles held at 99, then the same with one fault each.
	record=$source_dir/tests/checkers/held_at_99.strace
	check() {
		local problems=$work/problems
		rm -f "$problems"
		if ! awk -v progress=/dev/null -v problems="$problems" -f "$source_dir/tests/lib/soak-check.awk" "$1"; then
			cat "$problems" 2>/dev/null
			return 1
		fi
	}
	while IFS='#' read -r name want sed message; do
		sed -e "$sed" "$record" >"$work/record"
		judged "$name" "$want" "$message" check "$work/record"
	done <<'TABLE'
as recorded#pass#s/x/x/#^2 cycles, 2 writes of battery/capacity checked .*every one as the battery allowed$
a newline after 99#fail#0,/write(3, "99", 2)/s//write(3, "99\\n", 3)/#^cycle 1: wrote "99\\n" where the battery allowed "99" \(source "9962\\n"
98 for 99#fail#s/write(3, "99", 2)/write(3, "98", 2)/#^cycle 1: wrote "98" where the battery allowed "99"
two writes#fail#0,/write(3, "99", 2)/{/write(3, "99", 2)/p}#^cycle 1: 2 writes of battery/capacity, not one$
a pause of four seconds#fail#0,/tv_sec=5/s//tv_sec=4/#^cycle 1: not a relative pause of five seconds: nanosleep\(\{tv_sec=4
the current not read#fail#/current_now", O_RDONLY/,/close(3)/d#^cycle 1: read source status where the rules need +source status current$
the source not opened#fail#0,/capacity_raw", O_RDONLY|O_LARGEFILE) = 3/s//capacity_raw", O_RDONLY|O_LARGEFILE) = -1 ENOENT (No such file or directory)/#^cycle 1: cannot open /sys/class/power_supply/bms/capacity_raw$
a latch on an empty current line#fail#0,/read(3, "-400000\\n", 19)          = 8/s//read(3, "", 19) = 0/;0,/write(3, "99", 2)                 = 2/s//write(3, "100", 3) = 3/#^cycle 1: wrote "100" where the battery allowed "99" \(source "9962\\n", status "Charging\\n", current ""\)$
a write after an empty source line#fail#8s/.*/3387  read(3, "", 5) = 0/;10,15d#^cycle 1: wrote "99" after an empty source line$
a pause half a second long#fail#0,/tv_sec=5, tv_nsec=0/s//tv_sec=5, tv_nsec=500000000/#^cycle 1: not a relative pause of five seconds: nanosleep\(\{tv_sec=5, tv_nsec=500000000
an open the final kill cut short#pass#$a 3387  open("/sys/class/power_supply/bms/capacity_raw", O_RDONLY|O_LARGEFILE) = ? ERESTARTSYS (To be restarted if SA_RESTART is set)#^2 cycles, 2 writes .*every one as the battery allowed$
an open killed inside#pass#$a 3387  open("/sys/class/power_supply/bms/capacity_raw", O_RDONLY|O_LARGEFILE) = ?#^2 cycles, 2 writes .*every one as the battery allowed$
TABLE
	;;
vm_verdict)
	# Consoles as the VM test's /init writes them.
	console() {
		mkdir -p "$work/$1"
		printf '%s\r\n' "${@:2}" >"$work/$1/console"
		: >"$work/$1/qemu.log"
	}
	console passed "VMTEST kernel 6.12, 4096-byte pages" "VMTEST ok one" "VMTEST ok two" "VMTEST RESULT passed=2 failed=0"
	console failed "VMTEST ok one" "VMTEST FAIL service.sh: running" "VMTEST RESULT passed=1 failed=1"
	console no_result "VMTEST ok one" "VMTEST ok two"
	console panic "VMTEST ok one" "VMTEST RESULT passed=1 failed=0" "Kernel panic - not syncing: Attempted to kill init!"
	# A console without quiet stamps every kernel line with the time.
	console panic_stamped "VMTEST ok one" "VMTEST RESULT passed=1 failed=0" \
		"[    3.141592] Kernel panic - not syncing: Attempted to kill init! exitcode=0x00000100"
	console a_failure_miscounted "VMTEST ok one" "VMTEST FAIL report.sh said: state=stopped" "VMTEST RESULT passed=2 failed=0"
	console a_failure_only_counted "VMTEST ok one" "VMTEST RESULT passed=1 failed=1"
	console empty
	verdict() { "$source_dir/tests/vm/verdict.sh" "4 KB pages" "$work/$1"; }
	judged "a passing console" pass '^4 KB pages: passed=2 failed=0$' verdict passed
	judged "a failed check" fail '^4 KB pages: FAILED \(VMTEST RESULT passed=1 failed=1\)' verdict failed
	judged "no result" fail '^4 KB pages: FAILED \(no result: a time-out or a panic\)' verdict no_result
	judged "a panic" fail 'FAILED \(VMTEST RESULT passed=1 failed=0\).*' verdict panic
	judged "a panic, shown" fail '^Kernel panic - not syncing' verdict panic
	judged "a panic with a timestamp" fail 'FAILED \(VMTEST RESULT passed=1 failed=0\).*' verdict panic_stamped
	judged "a failure the count missed" fail 'FAILED \(VMTEST RESULT passed=2 failed=0\)' verdict a_failure_miscounted
	judged "a failure only the count has" fail 'FAILED \(VMTEST RESULT passed=1 failed=1\)' verdict a_failure_only_counted
	judged "an empty console" fail 'FAILED \(no result' verdict empty
	;;
picture_check)
	# The committed data replayed through the built daemon passes; one level
	# changed in the data, or one byte of the picture, fails.
	daemon=$3
	cp "$source_dir/docs/hold.csv" "$source_dir/docs/hold.svg" "$work/"
	picture() { "$source_dir/tools/picture" --check "$daemon" "$1" "$2"; }
	judged "the committed data" pass 'hold.svg is what .*hold.csv draws' \
		picture "$work/hold.csv" "$work/hold.svg"
	# The first held 99 of the hold-on run, said to be 100.
	awk -F, -v OFS=, '!done && $1 == "on" && $6 == 99 && $3 >= 9950 { $6 = 100; done = 1 } 1' \
		"$work/hold.csv" >"$work/wrong.csv"
	! cmp -s "$work/hold.csv" "$work/wrong.csv" || fail "no held 99 in the data to change"
	judged "a level the daemon does not give" fail 'the hold on no longer gives the committed levels' \
		picture "$work/wrong.csv" "$work/hold.svg"
	# The same level with a picture drawn from it: the replay alone must catch it.
	"$source_dir/tools/picture" --draw "$daemon" "$work/wrong.csv" "$work/wrong-drawn.svg" >/dev/null
	judged "a level the daemon does not give, drawn" fail 'the hold on no longer gives the committed levels' \
		picture "$work/wrong.csv" "$work/wrong-drawn.svg"
	sed '0,/rgb(192,  57,  43)/s//rgb(192,  57,  44)/' "$work/hold.svg" >"$work/wrong.svg"
	! cmp -s "$work/hold.svg" "$work/wrong.svg" || fail "no line colour in the picture to change"
	judged "a picture the data does not draw" fail 'wrong.svg is not what .* draws' \
		picture "$work/hold.csv" "$work/wrong.svg"
	;;
pause_judge)
	# Records of the daemon's writes and pauses, as strace gives them.
	judge() { "$source_dir/tests/pause_test.sh" --judge "$work/$1"; }
	record() {
		local name=$1
		shift
		printf '4711  %s\n' "$@" >"$work/$name"
	}
	write='write(3, "57", 2)                 = 2'
	pause='nanosleep({tv_sec=5, tv_nsec=0}, 0x7ffc551ffff0) = 0 (INJECTED)'
	record right "$write" "$pause" "$write" "$pause"
	record clock "$write" 'clock_nanosleep(CLOCK_MONOTONIC, 0, {tv_sec=5, tv_nsec=0}, 0x7ffc) = 0' "$write"
	record short "$write" "$pause" "$write" 'nanosleep({tv_sec=4, tv_nsec=0}, 0x7ffc551ffff0) = 0'
	record absolute "$write" 'clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, {tv_sec=1766400000, tv_nsec=0}, NULL) = 0'
	record absolute_five "$write" 'clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, {tv_sec=5, tv_nsec=0}, NULL) = 0'
	record no_pause "$write" "$pause" "$write" "$write" "$pause"
	record pause_first "$pause" "$write" "$pause"
	judged "a pause after each publish" pass '^ok: 2 pauses of five seconds' judge right
	judged "a relative clock_nanosleep" pass '^ok: 1 pauses of five seconds' judge clock
	judged "four seconds" fail 'not a relative pause of five seconds: nanosleep\(\{tv_sec=4' judge short
	judged "an absolute time" fail 'not a relative pause of five seconds: clock_nanosleep\(CLOCK_REALTIME, TIMER_ABSTIME' judge absolute
	judged "an absolute time of five seconds" fail 'not a relative pause of five seconds: clock_nanosleep\(CLOCK_MONOTONIC, TIMER_ABSTIME' judge absolute_five
	judged "two writes in a row" fail 'two writes with no pause between them' judge no_pause
	judged "a pause before any publish" fail 'a pause with no publish before it' judge pause_first
	;;
executables)
	# The checks of what is shipped, on executables that are not what is shipped.
	standin=$3
	check() { "$source_dir/tests/executable_test.sh" "$@"; }
	judged "a dynamic executable" fail 'static_musl: not static' check static_musl /bin/true
	judged "glibc linked in statically" fail 'static_musl: glibc is linked in' check static_musl "$standin"
	size=$(stat -c %s "$standin")
	judged "over the size" fail "stripped_size: [0-9]+ bytes stripped, over 1024" check stripped_size "$standin" strip 1024
	judged "within the size" pass "bytes stripped, limit $size" check stripped_size "$standin" strip "$size"
	judged "4 KB pages where 16 KB are needed" fail 'page_aligned: a LOAD segment is not aligned for 16384-byte pages' \
		check page_aligned "$standin" 16384
	judged "4 KB pages where 4 KB are needed" pass 'aligned for 4096-byte pages' check page_aligned "$standin" 4096
	# The same executable with its first LOAD segment's address moved by 8
	# bytes: aligned, but offset and address no longer agree.
	cp "$standin" "$work/shifted"
	u() { od -An -t "u$1" -j "$2" -N "$1" "$work/shifted" | tr -d ' '; }
	phoff=$(u 8 32) phentsize=$(u 2 54) phnum=$(u 2 56)
	for ((i = 0; i < phnum; i++)); do
		at=$((phoff + i * phentsize))
		[ "$(u 4 "$at")" -eq 1 ] || continue
		byte=$(u 1 $((at + 16)))
		# shellcheck disable=SC2059 # the format is the byte
		printf "\\$(printf %03o $(((byte + 8) % 256)))" |
			dd of="$work/shifted" bs=1 seek=$((at + 16)) conv=notrunc status=none
		break
	done
	judged "offset and address disagree" fail 'page_aligned: a LOAD segment is not aligned for 4096-byte pages' \
		check page_aligned "$work/shifted" 4096
	;;
check_coverage)
	# tools/check's shellcheck covers every command in tools/, which have
	# no extension, and every .sh file the repository tracks.
	covered=$("$source_dir/tools/check" --shell-files)
	expected=$(cd "$source_dir" && git ls-files tools '*.sh')
	missing=$(comm -13 <(sort <<<"$covered") <(sort <<<"$expected"))
	[ -z "$missing" ] || fail "tools/check does not shellcheck: $missing"
	grep -qx tools/test <<<"$covered" || fail "tools/check does not shellcheck tools/test"
	echo "ok: tools/check covers $(wc -l <<<"$expected") shell files, tools/ among them"
	;;
*)
	fail "no case $case"
	;;
esac
