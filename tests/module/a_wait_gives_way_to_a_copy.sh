# shellcheck shell=bash
# A copy started by hand while service.sh waits for the figures, after
# its first look: the wait ends at its next look, and says so; every
# surface names the copy while it runs. Once it has ended the guard keeps
# the level in step with the gauge, and no surface says that the wait goes
# on or that it was ended with the module's scripts.
new_root
rm "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" raw=-22
boot
wait_for "the list to say it waits" description_has "【等待"
# The copy comes after the wait's first look, which finds other figures.
set_battery "$root" raw=-5
patience=$((60 + patience)) wait_for "the first look" log_has "still waiting"
rm -f "$root$standin_stop"
copy_by_hand
out=$(report)
expect_keys state=running "state_en=A copy of corvelle started by hand is running (pid $(cat "$root$standin_running"))"
patience=$((60 + patience)) wait_for "the wait to give way" log_has "the module waits no more$"
grep -qx state=not_started "$root/data/adb/corvelle/state" || fail "the state: $(state_file)"
[ "$(starts)" -eq 1 ] || fail "the module started one of its own beside the copy"
# What the copy writes, as corvelle would; once it ends, its last figure
# does not stand: the guard keeps the level in step with the gauge.
echo 52 >"$root/sys/class/power_supply/battery/capacity"
kept_once_the_copy_ends 52 47
out=$(report)
why=$(with_lib 'copy_instead_words && printf "%s\n" "$copy_en"')
expect_keys state=not_started "why_en=$why" advice_en=
expect_listed
