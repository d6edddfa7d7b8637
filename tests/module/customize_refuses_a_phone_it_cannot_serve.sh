# shellcheck shell=bash
# The installer, run from the system, refuses a phone that no file of its
# can ever serve: it says why in Chinese, then in English, a line each,
# and leaves nothing of corvelle's behind. A case a line: what the phone
# lacks, and the English line it ends with.
new_root
power=$root/sys/class/power_supply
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
	if out=$(install arm64 true); then fail "$phone: installed: $out"; fi
	[ "$(tail -n 1 <<<"$out")" = "$last" ] || fail "$phone: the install ended with: $out"
	while IFS= read -r line; do
		[ "$(columns "$line")" -le 100 ] || fail "$phone: a line of over 100 columns: $line"
	done <<<"$out"
	zh=$(tail -n 2 <<<"$out" | head -n 1)
	expect_match "$zh" '^! corvelle 无法用于本机：|^! 本机缺少电池的文件：' "$phone: the Chinese line"
	[ -z "$(ls -A "$root/data/adb/corvelle" 2>/dev/null)" ] || fail "$phone: left $(ls -A "$root/data/adb/corvelle")"
done <<'CASES'
no_real_files|! corvelle cannot serve this phone: this phone has no file of the real level
no_status|! this phone lacks the battery file(s): battery/status
no_current_now|! this phone lacks the battery file(s): battery/current_now
no_capacity|! this phone lacks the battery file(s): battery/capacity
two_missing|! this phone lacks the battery file(s): battery/status battery/capacity
read_only|! corvelle cannot serve this phone: this phone does not let the level shown be written
coarse|! corvelle cannot serve this phone: your battery driver gives only a coarse reading (0–255)
CASES
# Installed from recovery, nothing is checked; the boot then starts nothing
# on a read-only battery/capacity, writes nothing there, and says why.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
rm "$capacity" && mkdir "$capacity"
out=$(install arm64 false) || fail "refused from recovery: $out"
boot
wait_for "the log to say why" log_has "not started"
started && fail "started on a read-only capacity"
expect_listed
reason=$(words_of capacity reason read_only)
grep -qxF "why_en=${reason#*$'\n'}" <<<"$(state_file)" || fail "the state holds: $(state_file)"
[ -z "$(ls -A "$capacity")" ] || fail "something was written into battery/capacity"
