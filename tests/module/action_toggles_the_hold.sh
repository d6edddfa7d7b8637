# shellcheck shell=bash
# The action button switches the hold off and on, with the list's note,
# through the daemon's end and for a marker that is a directory.
new_root
boot
wait_for "the daemon to start" up
marker=$root/data/adb/corvelle/no_trickle
out=$(on_phone action.sh)
[ -e "$marker" ] || fail "the first press made no marker"
expect_match "$(printf '%s\n' "$out" | head -n 2)" "^满电保持已关闭：充满即显示 100
Full-charge hold off: 100 as soon as the battery reads full$" "first press"
expect_state "^【运行中：跟随 capacity_raw.*】【满电保持已关闭 / full-charge hold off】$"
out=$(on_phone action.sh)
[ -e "$marker" ] && fail "the second press left the marker"
expect_match "$(printf '%s\n' "$out" | head -n 2)" "^满电保持已开启：.*
Full-charge hold on: .*$" "second press"
expect_state "$running_raw$"
# The note follows the marker through the daemon's end too.
on_phone action.sh >/dev/null
stop_daemon 2
expect_state "^【已停止：.*】【满电保持已关闭 / full-charge hold off】$"
# A marker made by hand as a directory goes too.
rm -f "$marker"
mkdir "$marker"
out=$(on_phone action.sh)
[ -e "$marker" ] && fail "a marker directory stayed"
expect_match "$out" "hold on" "after a marker directory"
expect_state "^【已停止：[^】]*】$"
