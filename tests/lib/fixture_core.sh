# shellcheck shell=dash
# The plain-sh core of the fixture library, which the host's bash
# (tests/lib/fixture.sh sources it) and the VM's busybox sh
# (tests/vm/init.sh) both run: the patience, the judgement fail, the wait
# wait_for, and the one layout of a phone. Set fixture_lib to the folder
# that holds this file and phone.layout before sourcing it.
#
#   patience                 how long a wait may last, in seconds
#   fail MESSAGE             the test fails, with show_on_failure's context
#                            where the test defines it; said as FAIL, or
#                            as fail_as where a tool names itself there
#   wait_for WHAT COMMAND... COMMAND until it holds, within the patience
#   lay_out_phone ROOT [UNDER]
#                            the folders and files of phone.layout in ROOT
#                            (those under UNDER only, when given)
#   first_line PATH          the first line phone.layout gives the file PATH

# How long, in seconds, a wait for something that must happen may last
# before it is called a failure. A passing run never comes near it, even on
# a busy machine; every wait of the fixtures, the tests and the VM uses it.
patience=120

# fail MESSAGE: the test fails with MESSAGE on its errors, and whatever
# show_on_failure prints, where the test defines one (its log, strace's
# record), after it.
fail() {
	echo "${fail_as:-FAIL}: $*" >&2
	if command -v show_on_failure >/dev/null; then show_on_failure >&2 || true; fi
	exit 1
}

# hundredths_up: the hundredths of a second since the machine started, in
# hundredths; read without a process of its own, in either shell (a
# leading 1 keeps a fraction such as 08 from reading as octal).
hundredths_up() {
	read -r hundredths _ </proc/uptime
	hundredths=$((${hundredths%.*} * 100 + 1${hundredths#*.} - 100))
}

# wait_for WHAT COMMAND...: polls COMMAND until it holds, within the
# patience; past it the test fails, waiting for WHAT.
# It looks every wait_every seconds, a twentieth unless the caller says.
wait_for() {
	local what=$1 deadline hundredths
	shift
	hundredths_up
	deadline=$((hundredths + patience * 100))
	until "$@"; do
		hundredths_up
		[ "$hundredths" -lt "$deadline" ] || fail "timed out waiting for $what"
		sleep "${wait_every:-0.05}"
	done
}

# lay_out_phone ROOT [UNDER]: phone.layout's folders and files in ROOT,
# each file with its first line; only the rows under UNDER when given.
lay_out_phone() {
	local path text
	while read -r path text; do
		case $path in '' | '#'*) continue ;; esac
		case $path in "${2:-}"*) ;; *) continue ;; esac
		case $path in
		*/) mkdir -p "$1/$path" ;;
		*) printf '%s\n' "$text" >"$1/$path" ;;
		esac
	done <"${fixture_lib:?}/phone.layout"
}

# first_line PATH: the first line phone.layout gives the file PATH, for a
# phone whose files are a driver's (the VM's).
first_line() {
	local path text
	while read -r path text; do
		[ "$path" != "$1" ] || {
			printf '%s\n' "$text"
			return 0
		}
	done <"${fixture_lib:?}/phone.layout"
	fail "phone.layout has no $1"
}
