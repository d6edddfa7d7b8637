# shellcheck shell=bash
# A battery/capacity that cannot be opened for writing (a directory here,
# as a read-only attribute refuses the open on a phone): the installer says
# corvelle will not start, in both languages, and installs; the boot starts
# nothing and says why, having written nothing.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
rm "$capacity" && mkdir "$capacity"
out=$(install arm64 true) || fail "refused a read-only capacity: $out"
expect_match "$out" "^! corvelle will not start: battery/capacity cannot be written on this phone$" "the warning"
expect_match "$out" "^! corvelle 不会启动：本机的 battery/capacity 无法写入$" "the warning, in Chinese"
if grep -q 'will follow' <<<"$out"; then fail "it named a file to follow: $out"; fi
boot
wait_for "the log to say why" log_has "not started"
started && fail "started on a read-only capacity"
expect_state "^【未启动：本机的 battery/capacity 无法写入 / not started: battery/capacity cannot be written on this phone】$"
[ -z "$(ls -A "$capacity")" ] || fail "something was written into battery/capacity"
