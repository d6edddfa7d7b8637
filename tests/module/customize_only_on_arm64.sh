# shellcheck shell=bash
# The installer refuses anything but a 64-bit ARM device, by the
# installer's ARCH or, without it, by the kernel's own name for the machine,
# and a phone that cannot run the module's guard.
new_root
chmod 644 "$root/data/adb/modules/corvelle/corvelle"
if out=$(install x64 false); then
	fail "installed on x64: $out"
fi
expect_match "$out" "64-bit ARM.*x64" "the refusal"
out=$(install arm64 false) || fail "refused arm64: $out"
[ "$(stat -c %a "$root/data/adb/modules/corvelle/corvelle")" = 755 ] || fail "corvelle is not executable"
[ -d "$root/data/adb/corvelle" ] || fail "no data folder"
# An installer that sets no ARCH: the machine's own name decides, and
# an arm64 phone's kernel calls itself aarch64.
for machine in aarch64 x86_64 armv8l; do
	if out=$(install "" false "$machine"); then
		[ "$machine" = aarch64 ] || fail "installed on $machine: $out"
	else
		[ "$machine" != aarch64 ] || fail "refused aarch64 without ARCH: $out"
		expect_match "$out" "64-bit ARM.*$machine" "the refusal on $machine"
	fi
done
# A guard the phone cannot run (built for another machine; here a file of
# no machine at all) refuses the install, with the reason.
printf '\177ELF not a program\n' >"$root/data/adb/modules/corvelle/guard"
if out=$(install arm64 false); then
	fail "installed with a guard that cannot run: $out"
fi
expect_match "$out" "cannot run the module's guard" "the refusal"
