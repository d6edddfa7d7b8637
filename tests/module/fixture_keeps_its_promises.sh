# shellcheck shell=bash
# What the phone's root promises its cases: the scripts run with the
# managers' umask 0, and every reading ends with a newline, as sysfs
# attributes do, or is empty when asked to be.
new_root
[ "$(in_root "$root" "$phone_sh" -c umask)" -eq 0 ] || fail "the phone's shell runs with umask $(in_root "$root" "$phone_sh" -c umask)"
[ "$(in_root "$root" "${manager_sh[@]}" -c umask)" -eq 0 ] || fail "the manager's shell runs with another umask"
set_battery "$root" status=Charging current=-5 shown=7 raw=9962 percent=99
for key in status current shown raw percent; do
	file=$root/sys/class/power_supply/${battery_file[$key]}
	[ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || fail "$key does not end with a newline"
	[ "$(wc -l <"$file")" -eq 1 ] || fail "$key is not one line"
done
[ "$(cat "$root/sys/class/power_supply/battery/status")" = Charging ] || fail "status is not what was set"
set_battery "$root" status=
[ ! -s "$root/sys/class/power_supply/battery/status" ] || fail "an empty reading is not an empty file"
