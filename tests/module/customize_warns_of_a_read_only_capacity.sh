# shellcheck shell=bash
# A battery/capacity that cannot be opened for writing (a directory here,
# as a read-only attribute refuses the open on a phone): the installer says
# corvelle will not start, in both languages, and installs; the boot starts
# nothing and says why, having written nothing.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
rm "$capacity" && mkdir "$capacity"
out=$(install arm64 true) || fail "refused a read-only capacity: $out"
reason=$(words_of capacity reason read_only)
grep -qxF -- "! corvelle 不会启动：${reason%%$'\n'*}" <<<"$out" || fail "no warning, in Chinese: $out"
grep -qxF -- "! corvelle will not start: ${reason#*$'\n'}" <<<"$out" || fail "no warning: $out"
if grep -q 'will follow' <<<"$out"; then fail "it named a file to follow: $out"; fi
boot
wait_for "the log to say why" log_has "not started"
started && fail "started on a read-only capacity"
expect_listed
grep -qxF "why_en=${reason#*$'\n'}" <<<"$(state_file)" || fail "the state holds: $(state_file)"
[ -z "$(ls -A "$capacity")" ] || fail "something was written into battery/capacity"
