# shellcheck shell=bash
# A state file that is no longer true: of an earlier boot whose module did
# not run this one, a corvelle that ended together with the shell that
# waited for it, a wait that ended with the module's scripts. The report
# says what is true now, and puts the state and the module list right.
new_root
state=$root/data/adb/corvelle/state
boot=$(cat /proc/sys/kernel/random/boot_id)
raw=/sys/class/power_supply/bms/capacity_raw
while IFS='|' read -r name lines want why; do
	[ -n "$name" ] || continue
	printf '%b' "$lines" >"$state"
	out=$(report)
	expect_keys "state=$want" "why_en=$why"
	grep -qx "state=$want" "$state" || fail "$name: the state was not put right: $(cat "$state")"
	expect_listed
	# Read again, it stays as put right, and is never taken for a phone
	# refused by its figures.
	out=$(report)
	expect_keys "state=$want" "why_en=$why"
	[ "$want" != not_started ] || expect_keys advice_en=
done <<TABLE
an earlier boot|state=running\npid=999999\nsource=$raw\nboot=0f0e0d0c-0000-4000-8000-000000000000\n|not_started|the module did not run this boot; it may be disabled in the root manager
an earlier boot's stop|state=stopped\nexit_status=2\nlevel_after=kept\nlevel_shown=55\nboot=0f0e0d0c-0000-4000-8000-000000000000\n|not_started|the module did not run this boot; it may be disabled in the root manager
ended with its shell|state=running\npid=999999\nrunner=999998\nsource=$raw\nboot=$boot\n|stopped|it was ended together with the module's scripts, leaving no record
a wait that ended|state=waiting\nwaiter=999997\nwhy_en=x\nboot=$boot\n|not_started|the wait for a reading was ended; rebooting starts it again
TABLE
# A corvelle that ended a moment ago, its shell still there (known by its
# output, the log): on its way. A process of that pid with another output
# is not that shell.
start_in_root "$root" /bin/sh -c 'exec sleep 600 >>/data/adb/corvelle/corvelle.log'
runner=$daemon_pid
wait_for "the shell to write to the log" test "/proc/$runner/fd/1" -ef "$root/data/adb/corvelle/corvelle.log"
printf '%s\n' state=running pid=999999 "runner=$$" "source=$raw" "boot=$boot" >"$state"
out=$(report)
expect_keys state=stopped exit_status=-
printf '%s\n' state=running pid=999999 "runner=$runner" "source=$raw" "boot=$boot" >"$state"
out=$(report)
expect_keys state=stopped "exit_status=?"
grep -qx state=running "$state" || fail "a stop on its way was overwritten: $(cat "$state")"
kill "$runner"
