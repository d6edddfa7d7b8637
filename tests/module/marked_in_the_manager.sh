# shellcheck shell=bash
# The module disabled, then marked for removal, in the root manager while
# corvelle runs: the managers leave the scripts' processes alone, so the
# module serves the phone until the reboot, and the guard sees each mark
# within a minute: the log and the state say so, corvelle runs on, and
# once it stops the level is kept as ever, the mark still on record.
new_root
module_dir=$root/data/adb/modules/corvelle
manager_is() { grep -qx "manager=$1" <<<"$(state_file)"; }
# Disabled before the boot's start: seen at once.
: >"$module_dir/disable"
boot
wait_for "the daemon to start" up
wait_for "the state to name the mark" manager_is disable
log_has "the module was disabled in the root manager: it goes on until the reboot$" ||
	fail "the log does not say it was disabled"
log_has "模块已在 root 管理器中停用：本次开机照常运行到重启$" || fail "the log does not say it in Chinese"
# Marked for removal while it runs: seen within a look, a minute apart.
rm "$module_dir/disable"
: >"$module_dir/remove"
patience=$((60 + patience)) wait_for "the mark to change" manager_is remove
log_has "the module is to be removed at the reboot: it goes on until then$" ||
	fail "the log does not say it is to be removed"
running || fail "corvelle no longer runs once the module was marked"
[ "$(grep -c 'removed at the reboot' <<<"$(log)")" = 1 ] || fail "the mark is logged more than once: $(log)"
# Stopped: the level is kept, and the mark stays on record, logged once.
set_battery "$root" gauge=44 percent=44 raw=4400
stop_daemon 143
wait_for "the stop to be logged" log_has "exit status 143"
wait_for "the level to be kept" shown_is 44
manager_is remove || fail "the stopped state lost the mark: $(state_file)"
sleep 31
[ "$(grep -c 'removed at the reboot' <<<"$(log)")" = 1 ] || fail "the keeping logged the mark again: $(log)"
# Taken back in the manager: the keeping says so.
rm "$module_dir/remove"
wait_for "the keeping to see the mark taken back" manager_is ''
log_has "the disabling or removal in the root manager was taken back$" || fail "the log does not say the mark was taken back"
