# shellcheck shell=bash
# The installer, run from the system, refuses a phone that no file of its
# can ever serve: it says why in Chinese, then in English, a line each,
# and leaves nothing of corvelle's behind. A case a line: what the phone
# lacks, and the English line it ends with. A read-only battery/capacity
# comes in two kinds: a directory, which refuses the open for writing; and
# the phone's own kind, a read-only sysfs attribute (the host's
# uevent_seqnum, bound over the file in the mount namespace of what runs in
# the root): its mode bits say 0444, which root passes, yet the kernel
# refuses root the open all the same (to anyone else the attribute is
# nobody's, and its bits refuse as well).
new_root
power=$root/sys/class/power_supply
# as_attribute COMMAND...: COMMAND with battery/capacity that attribute.
as_attribute() {
	local tracer=(/bin/sh -c 'mount --bind /sys/kernel/uevent_seqnum "$0" && exec "$@"' "$power/battery/capacity")
	"$@"
}
# as_phone CASE: the phone of CASE, from a good one.
as_phone() {
	set_battery "$root" raw=5000 percent=50 shown=50
	case $1 in
	no_real_files) rm "$power/bms/capacity_raw" "$power/bms/real_capacity" ;;
	no_status | no_current_now | no_capacity) rm "$power/battery/${1#no_}" ;;
	two_missing) rm "$power/battery/status" "$power/battery/capacity" ;;
	read_only) rm "$power/battery/capacity" && mkdir "$power/battery/capacity" ;;
	coarse) never_served ;;
	esac
}
while IFS='|' read -r phone last; do
	new_root
	power=$root/sys/class/power_supply
	as_phone "$phone"
	wrap=()
	[ "$phone" != read_only_attribute ] || wrap=(as_attribute)
	if out=$("${wrap[@]}" install arm64 true); then fail "$phone: installed: $out"; fi
	[ "$(tail -n 1 <<<"$out")" = "$last" ] || fail "$phone: the install ended with: $out"
	while IFS= read -r line; do
		[ "$(columns "$line")" -le 100 ] || fail "$phone: a line of over 100 columns: $line"
	done <<<"$out"
	expect_match "$(tail -n 2 <<<"$out" | head -n 1)" '^! 原因：' "$phone: why, in Chinese"
	expect_match "$out" '^! corvelle 无法用于本机$' "$phone: that it cannot serve, in Chinese"
	expect_match "$out" '^! corvelle cannot serve this phone$' "$phone: that it cannot serve"
	[ -z "$(ls -A "$root/data/adb/corvelle" 2>/dev/null)" ] || fail "$phone: left $(ls -A "$root/data/adb/corvelle")"
done <<'CASES'
no_real_files|! Why: this phone has no real-level file
no_status|! Why: battery files missing (battery/status)
no_current_now|! Why: battery files missing (battery/current_now)
no_capacity|! Why: battery files missing (battery/capacity)
two_missing|! Why: battery files missing (battery/status, battery/capacity)
read_only|! Why: this phone does not let the level shown be written
read_only_attribute|! Why: this phone does not let the level shown be written
coarse|! Why: your battery driver gives only a coarse reading
CASES
# Installed from recovery, nothing is checked; the boot then starts nothing
# on a read-only battery/capacity of either kind, writes nothing there, and
# says why.
for kind in directory attribute; do
	new_root
	power=$root/sys/class/power_supply
	capacity=$power/battery/capacity
	wrap=()
	if [ "$kind" = directory ]; then rm "$capacity" && mkdir "$capacity"; else wrap=(as_attribute); fi
	out=$(install arm64 false) || fail "refused from recovery: $out"
	"${wrap[@]}" boot
	wait_for "the log to say what the boot did" log_has "started"
	if started || ! log_has "not started"; then fail "$kind: started on a read-only capacity"; fi
	expect_listed
	reason=$(words_of capacity reason read_only)
	grep -qxF "why_en=${reason#*$'\n'}" <<<"$(state_file)" || fail "$kind: the state holds: $(state_file)"
	[ "$kind" = attribute ] || [ -z "$(ls -A "$capacity")" ] || fail "something was written into battery/capacity"
	[ "$kind" = directory ] || [ "$(cat "$capacity")" = 50 ] || fail "battery/capacity became $(cat "$capacity")"
done
