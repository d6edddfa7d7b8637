# shellcheck shell=bash
# The suite's own judges, each shown runs that must fail: the soak's
# checker on a short strace record of the daemon, the VM test's verdict on
# made-up consoles, tools/picture-check on a CSV and an SVG that differ from
# what the daemon and the data give, the pause case's judge on records of
# wrong pauses, and the checks of the shipped executables on the wrong kind
# of executable. Each case also shows its judge the right input, which must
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
