# shellcheck shell=bash
# Any app can call its process corvelle. Such a process neither keeps the
# daemon from starting nor passes for it, even with its pid on record.
new_root
cp "$CORVELLE_STANDIN" "$root/tmp/corvelle"
# Not a job of this shell's, which would say so when the root's removal
# ends it.
start_in_root "$root" /tmp/corvelle idle
disown "$daemon_pid"
wait_for "the namesake" test -s "$root$standin_idle"
namesake=$(cat "$root$standin_idle")
[ "$(cat "/proc/$namesake/comm")" = corvelle ] || fail "the namesake is called $(cat "/proc/$namesake/comm")"
mkdir -p "$root/data/adb/corvelle"
printf 'state=running\npid=%s\nsince=2026-01-01 00:00:00\nsource=/sys/class/power_supply/bms/capacity_raw\n' \
	"$namesake" >"$root/data/adb/corvelle/state"
out=$(on_phone report.sh)
expect_match "$out" "^state=stopped$" "a stale pid that a namesake now has"
if grep -q "^pid=" <<<"$out"; then fail "the namesake passed for the daemon: $out"; fi
out=$(on_phone action.sh)
if grep -q "运行中" <<<"$out"; then fail "the action button took the namesake for the daemon: $out"; fi
boot
wait_for "the daemon to start beside the namesake" up
if log_has "already running"; then fail "the namesake kept the daemon from starting"; fi
out=$(on_phone report.sh)
expect_match "$out" "^pid=$(cat "$root$standin_running")$" "the daemon's own pid"
kill -0 "$namesake" || fail "the namesake is gone"
