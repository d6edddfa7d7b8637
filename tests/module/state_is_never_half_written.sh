# shellcheck shell=bash
# service.sh replaces the state while the page may read it at any
# moment: every read finds a whole state, the old one or the new one.
new_root
mkdir -p "$root/data/adb/corvelle"
# The state ends with the boot it is of.
boot=$(cat /proc/sys/kernel/random/boot_id)
state=$root/data/adb/corvelle/state
with_lib 'i=0 &&
	while [ $i -lt 400 ]; do
		write_state state=running pid=$i "since=2026-01-01 00:00:00" source=/sys/class/power_supply/bms/capacity_raw
		i=$((i + 1))
	done && : >/tmp/written' &
writer=$!
reads=0
until [ -e "$root/tmp/written" ]; do
	kill -0 "$writer" 2>/dev/null || [ -e "$root/tmp/written" ] || fail "the writer failed"
	[ -e "$state" ] || continue
	content=
	IFS= read -r -d '' content <"$state" || true
	case $content in
	"state=running"$'\n'"pid="[0-9]*$'\n'"since=2026-01-01 00:00:00"$'\n'"source=/sys/class/power_supply/bms/capacity_raw"$'\n'"boot=$boot"$'\n') ;;
	*) fail "read a state half written: '$content'" ;;
	esac
	reads=$((reads + 1))
done
[ "$reads" -gt 100 ] || fail "only $reads reads while it was written"
grep -qx 'pid=399' "$state" || fail "the last state is not the one kept: $(cat "$state")"
leftovers=$(find "$root/data/adb/corvelle" -name 'state?*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
