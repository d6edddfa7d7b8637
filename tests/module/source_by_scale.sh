# shellcheck shell=bash
# Which file corvelle follows, from the figures at boot: capacity_raw
# only where it reads as hundredths of the gauge's own whole percent
# (bms/capacity, else battery/capacity), within five points; otherwise
# real_capacity when it holds a whole percent; otherwise none, and why.
# RAW GAUGE PERCENT SHOWN: a file's text, "-" for no file at all.
while IFS='|' read -r raw gauge percent shown want reason; do
	new_root
	power=$root/sys/class/power_supply
	set_battery "$root" "raw=$raw" "gauge=$gauge" "percent=$percent" "shown=$shown"
	for pair in "capacity_raw=$raw" "capacity=$gauge" "real_capacity=$percent"; do
		[ "${pair#*=}" != - ] || rm "$power/bms/${pair%%=*}"
	done
	boot
	if [ "$want" = none ]; then
		wait_for "the log to say why ($raw $gauge $percent)" log_has "not started"
		started && fail "started on $(cat "$root$standin_started") with $raw $gauge $percent"
		grep -qF "not started: $reason】" <<<"$(description)" ||
			fail "not started with $raw $gauge $percent, but: $(description)"
		grep -qF "not started: $reason" <<<"$(state_file)" || grep -qxF "why_en=$reason" <<<"$(state_file)" ||
			fail "the state holds: $(state_file)"
	else
		wait_for "the daemon to start ($raw $gauge $percent)" up
		[ "$(cat "$root$standin_started")" = "/sys/class/power_supply/bms/$want" ] ||
			fail "$raw $gauge $percent: started on $(cat "$root$standin_started"), not $want"
		if ! grep -qF "running on $want since " <<<"$(description)" || ! grep -qF "($reason)】" <<<"$(description)"; then
			fail "$raw $gauge $percent: the list shows $(description)"
		fi
		grep -qxF "choice_en=$reason" <<<"$(state_file)" || fail "the state holds: $(state_file)"
		expect_match "$(on_phone report.sh)" "^real_file=bms/$want$" "the report's file"
	fi
	cleanup
done <<'TABLE'
7313|73|73|73|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (bms/capacity)
7313|-|73|73|capacity_raw|capacity_raw 7313 reads as hundredths of the gauge's 73 % (battery/capacity)
7100|76|-|76|capacity_raw|capacity_raw 7100 reads as hundredths of the gauge's 76 % (bms/capacity)
7000|76|-|76|none|capacity_raw 7000 reads neither as hundredths nor as the 0–255 scale of a 76 % gauge (bms/capacity), and this phone has no real_capacity
200|78|78|78|real_capacity|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity)
200|78|-|78|none|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity), and this phone has no real_capacity
255|-|-|100|none|capacity_raw 255 reads as the 0–255 scale of a 100 % gauge (battery/capacity), and this phone has no real_capacity
25|60|60|60|real_capacity|capacity_raw 25 reads neither as hundredths nor as the 0–255 scale of a 60 % gauge (bms/capacity)
5|1|1|1|real_capacity|at 1 % (bms/capacity), capacity_raw 5 cannot tell hundredths from the 0–255 scale
5|1|-|1|none|at 1 % (bms/capacity), capacity_raw 5 cannot tell hundredths from the 0–255 scale, and this phone has no real_capacity
100|1|-|1|capacity_raw|capacity_raw 100 reads as hundredths of the gauge's 1 % (bms/capacity)
|50|50|50|real_capacity|capacity_raw reads "?", not a whole number
73x|73|-|73|none|capacity_raw reads "73x", not a whole number, and this phone has no real_capacity
7313||73|73|real_capacity|the gauge's own level, bms/capacity, reads "?", so capacity_raw cannot be checked
7313|173|73|73|real_capacity|the gauge's own level, bms/capacity, reads "173", so capacity_raw cannot be checked
-|-|50|50|real_capacity|this phone has real_capacity alone (whole percent)
-|-|101|50|none|real_capacity reads "101", not a whole percent
200|78|7x|78|none|capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity), and real_capacity reads "7x", not a whole percent
TABLE
