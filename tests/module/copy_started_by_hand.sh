# shellcheck shell=bash
# A copy of the module's executable started by hand keeps service.sh from
# starting another.
new_root
copy_by_hand
boot
wait_for "the boot to be refused" log_has "already running"
[ "$(starts)" -eq 1 ] || fail "started beside a copy that runs"
