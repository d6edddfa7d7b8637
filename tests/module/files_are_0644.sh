# shellcheck shell=bash
# The root managers run the install, the boot and the action button with
# umask 0 (in_root "$root" does too): everything the module writes is 0644 all
# the same, its folder 0755.
new_root
install arm64 false >/dev/null || fail "the install failed"
boot
wait_for "the daemon to start" up
on_phone hold.sh off >/dev/null
on_phone action.sh >/dev/null
on_phone hold.sh off >/dev/null
stop_daemon 2 "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！"
wait_for "the notification" posted 1
rm "$root$standin_stop"
boot
wait_for "the daemon to start again" up
data=$root/data/adb/corvelle
for file in "$data" "$data/state" "$data/corvelle.log" "$data/corvelle.log.old" "$data/corvelle.out" \
	"$data/no_trickle" "$(prop_file)"; do
	[ -e "$file" ] || fail "$file was not written"
done
modes=$(find "$data" "$(prop_file)" -printf '%m %p\n')
wrong=$(grep -v -e '^644 ' -e "^755 $data\$" <<<"$modes" || true)
[ -z "$wrong" ] || fail "written with the wrong mode: $wrong"
