# shellcheck shell=bash
# An update installed over the running module, as the managers copy the new
# files over the live ones: the running corvelle, whose executable has been
# replaced by a rename, is still the module's own. service.sh run again
# starts no second copy, and the report says corvelle runs; once it stops,
# the level is kept as ever.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
set_battery "$root" gauge=61 percent=61 raw=6100
boot
wait_for "the daemon to start" up
dir=$root/data/adb/modules/corvelle
for file in corvelle guard; do
	cp "$dir/$file" "$dir/$file.new" && mv -f "$dir/$file.new" "$dir/$file"
done
by_hand
wait_for "the second start to be refused" log_has "already running"
[ "$(starts)" -eq 1 ] || fail "started $(starts) times"
out=$(report)
expect_keys state=running
stop_daemon 2
kept() { grep -qx level_after=kept <<<"$(state_file)"; }
wait_for "the level to be kept" kept
set_battery "$root" gauge=60
wait_for "the keeping to follow the gauge" shown_is 60
