# shellcheck shell=bash
# The report's figures in words, in both shells: the real level with its
# hundredths padded, and the current in mA, rounded to a tenth below
# 10 mA, with the way it flows as the battery's status says it: its sign
# means opposite things on different drivers.
new_root
words() {
	with_lib '
		for pair; do
			figure=${pair%%:*} status=${pair#*:}
			as_current "$figure" "$status" && printf "%s|%s|%s|%s|%s\n" "$figure" "$status" "$(as_percent /x/capacity_raw "$figure")" "$current_ma" "$current_flow"
		done' "$@"
}
table=$(cat <<'TABLE'
7305|Discharging|73.05 %|7.3|discharging
7310|Discharging|73.10 %|7.3|discharging
7300|Discharging|73.00 %|7.3|discharging
-250000|Charging|-2500.00 %|250|charging
250000|Charging|2500.00 %|250|charging
250000|Discharging|2500.00 %|250|discharging
-250000|Discharging|-2500.00 %|250|discharging
-4000|Full|-40.00 %|4.0|charging
4000|Not charging|40.00 %|4.0|not_charging
0|Charging|0.00 %|0|none
-0|Full|-0.00 %|0|none
-9949|Charging|-99.49 %|9.9|charging
-9950|Charging|-99.50 %|10|charging
-249|Charging|-2.49 %|0.2|charging
-1500499|Charging|-15004.99 %|1500|charging
-1500500|Charging|-15005.00 %|1501|charging
007|Discharging|0.07 %|0.0|discharging
055|Discharging|0.55 %|0.1|discharging
08|Discharging|0.08 %|0.0|discharging
-08|Charging|-0.08 %|0.0|charging
09950|Discharging|99.50 %|10|discharging
7350|Discharging|73.50 %|7.4|discharging
-1999|Charging|-19.99 %|2.0|charging
120000|Unknown|1200.00 %|120|
120000||1200.00 %|120|
-|Charging|||
12a|Charging|||
?|Charging|||
TABLE
)
pairs=()
while IFS='|' read -r figure status _; do pairs+=("$figure:$status"); done <<<"$table"
got=$(words "${pairs[@]}")
[ "$got" = "$table" ] || fail "the figures in words:
$(diff <(echo "$table") <(echo "$got"))"
