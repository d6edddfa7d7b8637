# shellcheck shell=bash
# The wait for the figures killed by hand (its shell, not the pause it is
# in): the next service.sh is not taken for a second start at once, and
# starts corvelle on figures that tell.
new_root
rm "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" raw=-10700
boot
wait_for "the wait" description_has "【等待"
waiter=$(sed -n 's/^waiter=//p' <<<"$(state_file)")
kill "$waiter"
set_battery "$root" raw=6100 gauge=61
boot
wait_for "the daemon to start" up
log_has "not started again" && fail "taken for a second start: $(log)"
[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
