# shellcheck shell=bash
# The action button switches the hold off and on, with the list's note,
# through the daemon's end and for a marker that is a directory.
new_root
boot
wait_for "the daemon to start" up
marker=$root/data/adb/corvelle/no_trickle
out=$(on_phone action.sh)
[ -e "$marker" ] || fail "the first press made no marker"
[ "$(head -n 2 <<<"$out")" = "$(words_of hold hold off)" ] || fail "first press: $out"
expect_listed "$hold_off_note"
out=$(on_phone action.sh)
[ -e "$marker" ] && fail "the second press left the marker"
[ "$(head -n 2 <<<"$out")" = "$(words_of hold hold on)" ] || fail "second press: $out"
expect_listed
# The note follows the marker through the daemon's end too.
on_phone action.sh >/dev/null
stop_daemon 2
expect_state "^【已停止.*】$hold_off_note$"
expect_listed "$hold_off_note"
# A marker made by hand as a directory goes too.
rm -f "$marker"
mkdir "$marker"
out=$(on_phone action.sh)
[ -e "$marker" ] && fail "a marker directory stayed"
[ "$(head -n 2 <<<"$out")" = "$(words_of hold hold on)" ] || fail "after a marker directory: $out"
expect_state "^【已停止[^】]*】$"
expect_listed
