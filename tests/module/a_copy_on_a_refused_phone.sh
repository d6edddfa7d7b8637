# shellcheck shell=bash
# A phone the module refused (no file can ever serve it), and a copy of
# corvelle started there by hand: the guard watches from the refusal on,
# writes nothing before the copy nor while it runs, and once the copy has
# ended keeps the level in step with the gauge, as after a stop, so that
# the copy's last figure does not stand for the rest of the boot. A second
# refusal by hand leaves one guard watching, not two.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
never_served 64
boot
wait_for "the refusal" log_has "not started: "
# watchers: the guards watching in this root.
watchers() {
	local proc n=0
	for proc in /proc/[0-9]*; do
		[ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] || continue
		[ "$(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null)" = "/data/adb/modules/corvelle/guard keep watch " ] &&
			n=$((n + 1))
	done
	echo "$n"
}
one_watcher() { [ "$(watchers)" = 1 ]; }
wait_for "the guard to watch" one_watcher
# The phone's own level moves: nothing is written for it.
set_battery "$root" gauge=63 shown=63
sleep 6
shown_is 63 || fail "the guard wrote $(cat "$capacity") on a refused phone with no copy"
# service.sh by hand, refused the same way: the first watch ends.
by_hand
sleep 6
[ "$(watchers)" = 1 ] || fail "$(watchers) guards watch after a second refusal"
rm -f "$root$standin_stop"
copy_by_hand
# What the copy writes, as corvelle would.
echo 80 >"$capacity"
wait_for "the guard to see the copy" log_has "a copy started by hand is running .pid [0-9]+.: the module stops writing"
kept_once_the_copy_ends 80 60
grep -qx state=not_started <<<"$(state_file)" || fail "the state: $(state_file)"
