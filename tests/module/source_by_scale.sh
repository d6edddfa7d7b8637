# shellcheck shell=bash
# Which file corvelle follows, from the figures of the moment: capacity_raw
# only where it reads as hundredths of every figure of the gauge's own
# (bms/capacity, else battery/capacity, and real_capacity where the phone
# has it), within five points, and a byte is a byte as far as twenty points
# more above a lagging gauge; a gauge at 5 % or less tells no scale, and a byte no
# more than ten points below the gauge may still be hundredths near empty;
# otherwise real_capacity when it holds a whole percent. The verdict: 0 chosen, 1 wait and look again, 2 never; the
# finding, what real_capacity holds and the gauge's own file checked (the
# golden case words each finding).
# RAW GAUGE PERCENT SHOWN: a file's text, "-" for no file at all.
new_root
power=$root/sys/class/power_supply
while IFS='|' read -r raw gauge percent shown verdict want finding; do
	[ -n "$verdict" ] || continue
	set_battery "$root" "raw=$raw" "gauge=$gauge" "percent=$percent" "shown=$shown"
	for pair in "capacity_raw=$raw" "capacity=$gauge" "real_capacity=$percent"; do
		[ "${pair#*=}" != - ] || rm "$power/bms/${pair%%=*}"
	done
	got=$(with_lib '
		choose_source; printf "%s|%s|%s\n" "$?" "${source##*/}" "$found"')
	[ "$got" = "$verdict|$want|$finding" ] || fail "$raw $gauge $percent: $got
want: $verdict|$want|$finding"
done <<'TABLE'
7313|73|73|73|0|capacity_raw|hundredths - bms/capacity
7313|-|73|73|0|capacity_raw|hundredths - battery/capacity
7100|76|-|76|0|capacity_raw|hundredths - bms/capacity
7000|76|-|76|1||neither none bms/capacity
200|78|78|78|0|real_capacity|byte alone bms/capacity
200|78|-|78|2||byte none bms/capacity
255|-|-|100|2||byte none battery/capacity
25|60|60|60|0|real_capacity|neither alone bms/capacity
5|1|1|1|0|real_capacity|both alone bms/capacity
5|1|-|1|1||both none bms/capacity
100|1|-|1|1||both none bms/capacity
vbatt_low holding bms/capacity at 1 beside the byte's 200 (78 %) on the charger: wait, never hundredths
200|1|-|1|1||both none bms/capacity
200|1|78|1|0|real_capacity|byte alone bms/capacity

A gauge lagging below its charge never turns a byte into hundredths:
byte 31 is 12 %, beside a bms/capacity of 3 and real_capacity's 12.
31|3|12|3|0|real_capacity|byte alone bms/capacity
31|3|-|3|1||both none bms/capacity
real_capacity disagreeing with hundredths that bms/capacity allows
600|5|12|5|0|real_capacity|neither alone bms/capacity
vbatt_low: bms/capacity 0 at any charge, which tells no scale; real_capacity still can
1500|0|15|0|0|capacity_raw|hundredths - bms/capacity
1500|0|-|0|1||both none bms/capacity
the 0-255 byte of fg-gen4 on the charger at boot, beside vbatt_low's 0: never hundredths
100|0|-|0|1||both none bms/capacity
199|0|-|0|1||both none bms/capacity
199|0|78|0|0|real_capacity|byte alone bms/capacity
A hundredths gauge near empty, its own percent a few points ahead: wait, never refuse;
a byte with the gauge well above it is one
20|6|-|6|1||both none bms/capacity
84|10|-|10|1||both none bms/capacity
40|16|-|16|2||byte none bms/capacity

capacity_raw 0; the gauge at 5 % or less, which tells no scale; and the
edges beside a 6 % gauge (6 + 5 + 20 points for the byte, 5 for hundredths)
0|0|-|0|1||both none bms/capacity
0|2|-|2|1||both none bms/capacity
0|50|50|50|0|real_capacity|neither alone bms/capacity
700|2|-|2|1||both none bms/capacity
500|5|-|5|1||both none bms/capacity
79|6|-|6|1||both none bms/capacity
80|6|-|6|1||neither none bms/capacity
100|6|-|6|0|capacity_raw|hundredths - bms/capacity
600|6|-|6|0|capacity_raw|hundredths - bms/capacity
1100|6|-|6|0|capacity_raw|hundredths - bms/capacity
1101|6|-|6|1||neither none bms/capacity

No reading yet: an error code (bq27z561's -10700, QGauge's INT_MIN), nothing, not a number
-2147483648|50|-|50|1||raw_error none bms/capacity
-10700|50|50|50|0|real_capacity|raw_error alone bms/capacity
|50|50|50|0|real_capacity|raw_unread alone bms/capacity
|50|-|50|1||raw_unread none bms/capacity
73x|73|-|73|1||raw_not_number none bms/capacity
7313||73|73|0|real_capacity|gauge_unread alone bms/capacity
7313|173|73|73|0|real_capacity|gauge_unread alone bms/capacity
7313|73|-1|73|1||real_unread - bms/capacity
200|78|7x|78|1||real_unread - bms/capacity
-|-|50|50|0|real_capacity|- alone -
-|-|101|50|1||- not_percent -
-|-|-2147483648|50|1||- not_percent -
-|-|-|50|2||no_files - -
TABLE
