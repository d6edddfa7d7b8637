# shellcheck shell=bash
# Under a shell whose echo reads backslash escapes, what comes from a
# file is still printed as it is: a log line with \c, \n or \\ stays one
# line of its own, and a battery status with them too.
new_root
power=$root/sys/class/power_supply
boot
wait_for "the daemon to start" up
odd='a\cb \n c\\d \t \0101 e\'
printf '%s\n%s\n' "$odd" "the next line" >>"$root/data/adb/corvelle/corvelle.log"
set_battery "$root" 'status=Char\cging\n'
out=$(on_phone report.sh)
grep -qxF "log=$odd" <<<"$out" || fail "the log line changed on its way: $out"
grep -qxF "log=the next line" <<<"$out" || fail "the next log line is lost: $out"
grep -qxF 'status=Char\cging\n' <<<"$out" || fail "the status changed on its way: $out"
out=$(on_phone action.sh)
grep -qxF '电池状态：Char\cging\n' <<<"$out" ||
	fail "the action button changed the status: $out"
grep -qxF 'Battery status: Char\cging\n' <<<"$out" ||
	fail "the action button changed the status, in English: $out"
