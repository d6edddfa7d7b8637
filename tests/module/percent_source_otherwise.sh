# shellcheck shell=bash
# Without capacity_raw, service.sh starts corvelle on real_capacity.
new_root
rm "$root/sys/class/power_supply/bms/capacity_raw"
boot
wait_for "the daemon to start" up
[ "$(cat "$root$standin_started")" = /sys/class/power_supply/bms/real_capacity ] ||
	fail "started with $(cat "$root$standin_started")"
expect_listed
{ grep -qxF "choice_en=whole percent only" <<<"$(state_file)" && grep -qxF "figures_en=this phone has real_capacity alone" <<<"$(state_file)"; } ||
	fail "the state does not give the reason: $(state_file)"
