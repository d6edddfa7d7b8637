# shellcheck shell=bash
# Before the first boot the report says corvelle has not started yet, with
# every figure of the phone, the current's way from the battery's status,
# and no source or start of a corvelle that follows none yet.
new_root
out=$(report)
expect_keys state=not_started "why_en=$(words_of installed installed | sed -n 2p)" \
	real_file=bms/capacity_raw real=5000 "real_percent=50.00 %" shown=50 status=Discharging current=250000 \
	current_ma=250 current_flow=discharging hold=on source= since= pid= choice_en=
