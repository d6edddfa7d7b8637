# shellcheck shell=bash
# When corvelle ends, battery/capacity takes the gauge's own whole percent
# (bms/capacity, else real_capacity), and never a negative figure, which
# some charger drivers keep as 0 and Android shuts down on. Where neither
# holds a percent at that moment, corvelle's last figure stays until the
# keeping can read one (kept), and only on a phone with neither file for
# good (frozen); a daemon that
# ended at its start, or on its first write (3 or 4 within five seconds),
# wrote nothing, and nothing is written for it. A battery/capacity that
# refuses the write (a directory here, as a read-only attribute refuses the
# open) stays as it was, and is said to be so, with the file the keeping
# goes on trying to give back. The clock is the boot's, not the date's.
# GAUGE PERCENT STATUS SECONDS CAPACITY: a file's text, "-" for no file at
# all; CAPACITY is battery/capacity, a file or a dir.
new_root
power=$root/sys/class/power_supply
while IFS='|' read -r gauge percent status seconds capacity after shown from; do
	rm -rf "$power/battery/capacity"
	set_battery "$root" "gauge=$gauge" "percent=$percent" shown=57
	[ "$gauge" != - ] || rm "$power/bms/capacity"
	[ "$percent" != - ] || rm "$power/bms/real_capacity"
	[ "$capacity" = file ] || { rm "$power/battery/capacity" && mkdir "$power/battery/capacity"; }
	got=$(with_lib '
		give_back "$1" "$2" && printf "%s %s %s\n" "$level_after" "$level_shown" "${level_from##*/}"' "$status" "$seconds")
	[ "$got" = "$after $shown $from" ] || fail "$gauge $percent $status $seconds: $got, not $after $shown $from"
	[ "$capacity" = dir ] || [ "$(cat "$power/battery/capacity")" = "$shown" ] || fail "battery/capacity is $(cat "$power/battery/capacity")"
done <<'TABLE'
61|55|2|300|file|kept|61|capacity
-|55|2|300|file|kept|55|real_capacity
0|55|143|300|file|kept|0|capacity
-1|55|143|300|file|kept|55|real_capacity
abc|-|2|300|file|kept|57|capacity
-|-|10|300|file|frozen|57|
-|-2147483648|2|300|file|kept|57|real_capacity
61|55|3|300|file|kept|61|capacity
61|55|4|5|file|kept|61|capacity
61|55|4|4|file|not_written|57|
61|55|3|0|file|not_written|57|
61|55|231|300|file|not_written|57|
61|55|127|0|file|not_written|57|
61|55|2|300|dir|unchanged|?|capacity
TABLE
