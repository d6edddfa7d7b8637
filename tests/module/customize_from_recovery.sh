# shellcheck shell=bash
# From a recovery the phone's files are not the running system's: the
# installer checks nothing and says so.
new_root
power=$root/sys/class/power_supply
rm -f "$power"/bms/* "$power"/battery/*
out=$(install arm64 false) || fail "a recovery install was refused: $out"
expect_match "$out" "^- Installed from recovery: the phone's battery files were not checked" "from recovery"
if grep -q 'This phone' <<<"$out"; then fail "checked from recovery: $out"; fi
