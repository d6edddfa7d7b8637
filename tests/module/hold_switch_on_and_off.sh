# shellcheck shell=bash
# hold.sh switches the hold on and off as asked, again and again, and
# without an argument to the other one, with the list's note and the
# report following; an argument it does not know is refused, and a switch
# that cannot be made fails.
new_root
boot
wait_for "the daemon to start" up
for step in off:yes off:yes on:no on:no :yes :no; do
	on_phone hold.sh ${step%%:*} >/dev/null || fail "hold.sh ${step%%:*} failed"
	if [ "${step#*:}" = yes ]; then
		[ -f "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh ${step%%:*}: no marker"
		expect_state "$hold_off_note$"
		out=$(report) && expect_keys hold=off
	else
		[ ! -e "$root/data/adb/corvelle/no_trickle" ] || fail "hold.sh ${step%%:*}: the marker stayed"
		out=$(report) && expect_keys hold=on
	fi
done
if on_phone hold.sh maybe 2>/dev/null; then
	fail "hold.sh took an argument it does not know"
fi
# A switch that cannot be made ends with 1 and claims nothing.
rm -rf "$root/data/adb/corvelle" && : >"$root/data/adb/corvelle"
if said=$(on_phone hold.sh off 2>&1); then
	fail "hold.sh off passed with no folder for its marker: $said"
fi
! grep -q "已关闭" <<<"$said" || fail "a failed switch said it was made: $said"
