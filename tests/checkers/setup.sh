# shellcheck shell=bash
# The suite's own judges, each shown runs that must fail: the soak's
# checkers on short strace records of the daemon and of the guard's
# keeping, the VM test's verdict on made-up consoles, tools/picture-check
# on a CSV and an SVG that differ from what the daemon and the data give,
# the pause case's judge on records of wrong pauses, and the checks of the
# shipped executables on the wrong kind of executable. Each case also shows its judge the right input, which must
# pass, so that a judge that always says no is caught as well. CTest gives
# every case the daemon (daemon) and the stand-in (standin).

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
	expect_match "$said" "$message" "$name"
	echo "ok: $name"
}

# record_cases CHECKER RECORD: the table of cases on stdin, each line
# NAME#WANT_STATUS#SED#MESSAGE_REGEX a sed edit of the strace record
# tests/checkers/RECORD, judged by the soak's checker tests/lib/CHECKER.awk
# with the soak's target (`target`: that many cycles or rounds and no more)
# and the gauge the phone has (`has_gauge`); a failing verdict says the
# checker's first problem.
target=
has_gauge=
record_checked() {
	local problems=$work/problems
	rm -f "$problems"
	if ! awk -v progress="$work/progress" -v problems="$problems" -v has_gauge="$has_gauge" -v want="$target" \
		-f "$source_dir/tests/lib/strace-record.awk" -f "$source_dir/tests/lib/$1.awk" "$2"; then
		cat "$problems" 2>/dev/null
		return 1
	fi
}
record_cases() {
	local name want sed message
	while IFS='#' read -r name want sed message; do
		sed -e "$sed" "$source_dir/tests/checkers/$2" >"$work/record"
		judged "$name" "$want" "$message" record_checked "$1" "$work/record"
	done
}
