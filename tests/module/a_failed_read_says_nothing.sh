# shellcheck shell=bash
# A battery file that the driver refuses to read is a "?" in the report,
# and nothing of the shell's own on that failure reaches it: neither the
# errors of the plain report nor the page's encoded one (its error= lines)
# hold a word of it. Two kinds: battery/current_now a write-only sysfs
# attribute (the host's /sys/bus/platform/uevent, bound over the file in
# the mount namespace of what runs in the root), whose bits root passes
# yet whose open the kernel refuses; and battery/status a directory, which
# opens but refuses the read. (To anyone but root the attribute is
# nobody's, and its bits refuse as well.)
new_root
power=$root/sys/class/power_supply
rm "$power/battery/status" && mkdir "$power/battery/status"
# unreadable COMMAND...: COMMAND with battery/current_now that attribute.
unreadable() {
	local tracer=(/bin/sh -c 'mount --bind /sys/bus/platform/uevent "$0" && exec "$@"' "$power/battery/current_now")
	"$@"
}
for encoded in '' --encoded; do
	errors=$(unreadable on_phone report.sh $encoded 2>&1 >/dev/null)
	[ -z "$errors" ] || fail "report.sh${encoded:+ $encoded} said: $errors"
done
out=$(unreadable on_phone report.sh --encoded | base64 -d)
expect_keys status=? current=? error=
