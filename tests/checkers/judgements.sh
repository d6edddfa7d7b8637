# shellcheck shell=bash
# The fixture library's own judgements: a wait that never holds fails its
# test once the patience is spent, naming what it waited for; one that holds
# passes; fail says its message and the test's own context; the watchdog
# ends a case's hung command; a wait under the VM's busybox sh too; the
# module harness's expect_keys holds a report to the lines it names.
# shellcheck disable=SC2016 # the single-quoted texts are scripts for bash -c
fixture=$source_dir/tests/lib/fixture.sh
judged "a wait that never holds" fail '^FAIL: timed out waiting for the moon$' \
	bash -c '. "$1" && patience=1 && wait_for "the moon" false' - "$fixture"
judged "a wait that holds" pass '^held$' \
	bash -c '. "$1" && patience=1 && wait_for "a file" test -e "$1" && echo held' - "$fixture"
judged "a failure with its context" fail '^FAIL: broken
the context$' \
	bash -c '. "$1" && show_on_failure() { echo "the context"; } && fail broken' - "$fixture"
judged "a match in UTF-8 with no locale" pass '^matched$' \
	env -i PATH="$PATH" bash -c '. "$1" && expect_match "【已停止：…】" "^【已停止：[^】]*】$" "a state" && echo matched' - "$fixture"
# The watchdog ends what a hung case runs in the foreground, so that the
# case's own TERM trap reports it at once: within the 20 s after which the
# outer timeout kills it all, trap and all.
judged "a hung command ended by the watchdog" fail '^FAIL: ran too long$' \
	timeout -s KILL 20 bash -c '. "$1" && trap "fail \"ran too long\"" TERM && watchdog 1 && sleep 120' - "$fixture"
# The same wait and failure under busybox sh, the VM's shell, from the
# plain-sh core alone.
core=$source_dir/tests/lib/fixture_core.sh
judged "a wait that never holds, under busybox sh" fail '^FAIL: timed out waiting for the moon$' \
	busybox sh -c 'fixture_lib=${1%/*} && . "$1" && patience=1 && wait_for "the moon" false' - "$core"
judged "a wait that holds, under busybox sh" pass '^held$' \
	busybox sh -c 'fixture_lib=${1%/*} && . "$1" && patience=1 && wait_for "a file" test -e "$1" && echo held' - "$core"
# The module harness's expect_keys on a report: KEY=VALUE is exactly one
# such line; KEY= is none at all, not even one.
keys() {
	bash -c 'module=$2/module && . "$2/tests/lib/harness.sh" && out=$1 && shift 2 && expect_keys "$@" && echo held' \
		- "$1" "$source_dir" "${@:2}"
}
judged "expect_keys on the lines it names" pass '^held$' keys $'state=running\nsource=/b' state=running source=/b pid=
judged "expect_keys KEY= on one such line" fail '^FAIL: a pid line in' keys $'state=running\npid=7' state=running pid=
judged "expect_keys KEY= on an empty such line" fail '^FAIL: a pid line in' keys $'state=running\npid=' pid=
judged "expect_keys KEY=VALUE on two such lines" fail '^FAIL: not one state line in' keys $'state=running\nstate=running' state=running
judged "expect_keys KEY=VALUE on another value" fail "^FAIL: state is 'stopped', not 'running'" keys $'state=stopped' state=running
# The judges' own judge, judged: a judge that passes every input but says
# the right words is caught where a run must fail, and one that fails
# every input where a run must pass.
setup=$source_dir/tests/checkers/setup.sh
judged "judged on a judge that passes everything" fail '^FAIL: a lenient judge: passed, but must fail: FAIL: a fault$' \
	bash -c '. "$1" && . "$2" && judged "a lenient judge" fail "^FAIL: a fault$" echo "FAIL: a fault"' - "$fixture" "$setup"
judged "judged on a judge that fails everything" fail '^FAIL: a strict judge: judged wrong \(status 1\): all is well$' \
	bash -c '. "$1" && . "$2" && judged "a strict judge" pass "^all is well$" sh -c "echo all is well; exit 1"' - "$fixture" "$setup"
