# shellcheck shell=bash
# The moment between service.sh starting corvelle and corvelle being it:
# the pid on record is still a copy of the shell that waits for it. That
# counts as running, so the module list written then says running; a pid
# on record that is gone, its shell still waiting, is a stop a moment ago.
new_root
set_battery "$root" raw=7313 shown=73 percent=73
state=/data/adb/corvelle/state
start_in_root "$root" "$phone_sh" -c '
	exec >>/data/adb/corvelle/corvelle.log 2>&1
	(while :; do sleep 1; done) &
	printf "%s\n" state=running "pid=$!" "runner=$$" "source=/sys/class/power_supply/bms/capacity_raw" \
		>'"$state"'.new && mv '"$state"'.new '"$state"'
	echo $! >/tmp/starting
	wait
	while :; do sleep 1; done'
wait_for "the shell to be on record" test -s "$root/tmp/starting"
child=$(cat "$root/tmp/starting")
out=$(report)
expect_keys state=running "pid=$child" exit_status=
list=$(words_of list list running /sys/class/power_supply/bms/capacity_raw)
expect_match "$(listed)" "^【${list%%$'\n'*} / ${list#*$'\n'}】" "the list"
kill "$child"
wait_for "the copy of the shell to end" test ! -e "/proc/$child"
out=$(report)
expect_keys state=stopped "exit_status=?"
kill "$daemon_pid"
wait "$daemon_pid" 2>/dev/null || true
