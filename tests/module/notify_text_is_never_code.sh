# shellcheck shell=bash
# Quotes, $(...) and backquotes in what is read from files arrive as
# they are, and run nothing.
new_root
power=$root/sys/class/power_supply
odd='5'"'"'"$(touch /tmp/ran1)"`touch /tmp/ran2`$HOME\'
boot
wait_for "the daemon to start" up
set_battery "$root" "raw=$odd"
said=$odd';$(touch /tmp/ran3) \x'
stop_daemon 4 "$said
"
wait_for "the notification" posted 1
text=$(post_args 1 | sed -n '8,$p')
grep -qxF "Real level: the battery driver gives no reading now (bms/capacity_raw: $odd)" <<<"$text" ||
	fail "the reading changed on its way: $text"
grep -qxF "corvelle 的原话：$said" <<<"$text" || fail "the daemon's line changed on its way: $text"
for ran in ran1 ran2 ran3; do
	[ ! -e "$root/tmp/$ran" ] || fail "text from a file ran as code ($ran)"
done
expect_su_call 1
