# shellcheck shell=bash
# A copy of the module's executable started by hand keeps service.sh from
# starting another.
new_root
in_root "$root" /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity &
wait_for "the copy started by hand" running
boot
wait_for "the boot to be refused" log_has "already running"
[ "$(starts)" -eq 1 ] || fail "started beside a copy that runs"
