# shellcheck shell=bash
# A press whose switch cannot be made (the marker's folder cannot be made)
# fails with the switch's status, says so in both languages (and not in
# the shell's own English) and nothing of a hold switched, and leaves the
# hold and the list as they were.
new_root
boot
wait_for "the daemon to start" up
before=$(description)
rm -rf "$root/data/adb/corvelle" && : >"$root/data/adb/corvelle"
if said=$(on_phone action.sh 2>&1); then
	fail "the press passed where the switch failed: $said"
fi
hold=$(words_of hold hold off)
if grep -qF -e "${hold%%$'\n'*}" -e "${hold#*$'\n'}" <<<"$said"; then fail "a failed switch said it was made: $said"; fi
failed=$(words_of hold_failed hold)
[ "$said" = "$failed" ] || fail "a failed switch said: $said
not: $failed"
[ "$(description)" = "$before" ] || fail "the list changed: $(description)"
