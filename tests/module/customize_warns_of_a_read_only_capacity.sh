# shellcheck shell=bash
# A battery/capacity without any write bit installs, with a warning in
# both languages that corvelle would stop with status 3.
new_root
chmod 444 "$root/sys/class/power_supply/battery/capacity"
out=$(install arm64 true) || fail "refused a read-only capacity: $out"
expect_match "$out" "^! battery/capacity carries no write permission bit: .*exit status 3 at its first cycle$" "the warning"
expect_match "$out" "^! battery/capacity 没有任何写权限位" "the warning, in Chinese"
