# shellcheck shell=bash
# Only the marker's existence counts: a directory is a marker as well,
# in the module list as in the report.
new_root
mkdir "$root/data/adb/corvelle/no_trickle"
boot
wait_for "the daemon to start" up
description_has "$hold_off_note" ||
	fail "no hold-off note with a marker directory: $(description)"
expect_match "$(on_phone report.sh)" "^hold=off$" "the report"
on_phone hold.sh on >/dev/null
[ ! -e "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh on left the marker directory"
if description_has "满电保持已关闭"; then fail "the note stayed: $(description)"; fi
