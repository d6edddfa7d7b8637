# shellcheck shell=bash
# Which file corvelle follows, from the figures of the moment: capacity_raw
# only where it reads as hundredths of every figure of the gauge's own
# (bms/capacity, else battery/capacity, and real_capacity where the phone
# has it), within five points, and a byte is a byte as far as twenty points
# more above a lagging gauge; otherwise real_capacity when it holds a whole
# percent. The verdict: 0 chosen, 1 wait and look again, 2 never.
# RAW GAUGE PERCENT SHOWN: a file's text, "-" for no file at all.
new_root
power=$root/sys/class/power_supply
while IFS='|' read -r raw gauge percent shown verdict want reason; do
	[ -n "$verdict" ] || continue
	set_battery "$root" "raw=$raw" "gauge=$gauge" "percent=$percent" "shown=$shown"
	for pair in "capacity_raw=$raw" "capacity=$gauge" "real_capacity=$percent"; do
		[ "${pair#*=}" != - ] || rm "$power/bms/${pair%%=*}"
	done
	got=$(in_root "$root" "$phone_sh" -c 'MODDIR=/data/adb/modules/corvelle && . $MODDIR/lib.sh
		choose_source; printf "%s|%s|%s\n" "$?" "${source##*/}" "$reason_en"')
	[ "$got" = "$verdict|$want|$reason" ] || fail "$raw $gauge $percent: $got
want: $verdict|$want|$reason"
done <<'TABLE'
7313|73|73|73|0|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (bms/capacity; real_capacity 73 %)
7313|-|73|73|0|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity; real_capacity 73 %)
7100|76|-|76|0|capacity_raw|capacity_raw 7100 reads as hundredths of the gauge's 76 % (bms/capacity)
7000|76|-|76|1||capacity_raw 7000 reads neither as hundredths nor as the 0–255 scale of a 76 % gauge (bms/capacity), and this phone has no real_capacity
200|78|78|78|0|real_capacity|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity; real_capacity 78 %)
200|78|-|78|2||capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity), and this phone has no real_capacity
255|-|-|100|2||capacity_raw 255 reads as the 0–255 scale of a 100 % gauge (battery/capacity), and this phone has no real_capacity
25|60|60|60|0|real_capacity|capacity_raw 25 reads neither as hundredths nor as the 0–255 scale of a 60 % gauge (bms/capacity; real_capacity 60 %)
5|1|1|1|0|real_capacity|at 1 % (bms/capacity; real_capacity 1 %), capacity_raw 5 cannot tell hundredths from the 0–255 scale yet
5|1|-|1|1||at 1 % (bms/capacity), capacity_raw 5 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
100|1|-|1|0|capacity_raw|capacity_raw 100 reads as hundredths of the gauge's 1 % (bms/capacity)

A gauge lagging below its charge never turns a byte into hundredths:
byte 31 is 12 %, beside a bms/capacity of 3 and real_capacity's 12.
31|3|12|3|0|real_capacity|capacity_raw 31 reads as the 0–255 scale of a 3 % gauge (bms/capacity; real_capacity 12 %)
31|3|-|3|1||at 3 % (bms/capacity), capacity_raw 31 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
real_capacity disagreeing with hundredths that bms/capacity allows
600|5|12|5|0|real_capacity|capacity_raw 600 reads neither as hundredths nor as the 0–255 scale of a 5 % gauge (bms/capacity; real_capacity 12 %)
vbatt_low: bms/capacity 0 while the charge reads 15 %
1500|0|15|0|0|real_capacity|capacity_raw 1500 reads neither as hundredths nor as the 0–255 scale of a 0 % gauge (bms/capacity; real_capacity 15 %)
1500|0|-|0|1||capacity_raw 1500 reads neither as hundredths nor as the 0–255 scale of a 0 % gauge (bms/capacity), and this phone has no real_capacity

capacity_raw 0, and the byte's edges beside a 2 % gauge (2 + 5 + 20 points)
0|0|-|0|1||at 0 % (bms/capacity), capacity_raw 0 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
0|2|-|2|1||at 2 % (bms/capacity), capacity_raw 0 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
0|50|50|50|0|real_capacity|capacity_raw 0 reads neither as hundredths nor as the 0–255 scale of a 50 % gauge (bms/capacity; real_capacity 50 %)
68|2|-|2|1||at 2 % (bms/capacity), capacity_raw 68 cannot tell hundredths from the 0–255 scale yet, and this phone has no real_capacity
69|2|-|2|0|capacity_raw|capacity_raw 69 reads as hundredths of the gauge's 2 % (bms/capacity)
700|2|-|2|0|capacity_raw|capacity_raw 700 reads as hundredths of the gauge's 2 % (bms/capacity)
701|2|-|2|1||capacity_raw 701 reads neither as hundredths nor as the 0–255 scale of a 2 % gauge (bms/capacity), and this phone has no real_capacity

No reading yet: an error code (bq27z561's -10700, QGauge's INT_MIN), nothing, not a number
-2147483648|50|-|50|1||capacity_raw reads -2147483648, an error code: the gauge has no reading yet, and this phone has no real_capacity
-10700|50|50|50|0|real_capacity|capacity_raw reads -10700, an error code: the gauge has no reading yet
|50|50|50|0|real_capacity|capacity_raw reads "?": the gauge has no reading yet
|50|-|50|1||capacity_raw reads "?": the gauge has no reading yet, and this phone has no real_capacity
73x|73|-|73|1||capacity_raw reads "73x", not a whole number, and this phone has no real_capacity
7313||73|73|0|real_capacity|the gauge's own level, bms/capacity, reads "?", so capacity_raw cannot be checked
7313|173|73|73|0|real_capacity|the gauge's own level, bms/capacity, reads "173", so capacity_raw cannot be checked
7313|73|-1|73|1||real_capacity reads "-1", so capacity_raw cannot be checked against it yet
200|78|7x|78|1||real_capacity reads "7x", so capacity_raw cannot be checked against it yet
-|-|50|50|0|real_capacity|this phone has real_capacity alone (whole percent)
-|-|101|50|1||real_capacity reads "101", not a whole percent yet
-|-|-2147483648|50|1||real_capacity reads "-2147483648", not a whole percent yet
-|-|-|50|2||neither bms/capacity_raw nor bms/real_capacity exists
TABLE
