# shellcheck shell=bash
# The stub sources Magisk's installer by its path, and no other file of
# that name under /data/adb; without Magisk's it says who installs the zip.
new_root
stub=$root/data/adb/modules/corvelle/update-binary
cp "$module/META-INF/com/google/android/update-binary" "$stub"
mkdir -p "$root/data/adb/aaa" "$root/data/adb/magisk"
printf 'install_module() { echo "ran aaa"; }\n' >"$root/data/adb/aaa/util_functions.sh"
out=$(in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/update-binary 3 1 /tmp/corvelle.zip 2>&1) &&
	fail "installed with no installer of Magisk's: $out"
expect_match "$out" "^ui_print ! Install this zip from the module list of a root manager: Magisk, KernelSU or APatch\.$" "the refusal"
expect_match "$out" "^ui_print ! 请在 root 管理器" "the refusal, in Chinese"
printf 'install_module() { echo "installed $ZIPFILE"; }\n' >"$root/data/adb/magisk/util_functions.sh"
out=$(in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/update-binary 3 1 /tmp/corvelle.zip 2>&1) ||
	fail "Magisk's installer failed: $out"
[ "$out" = "installed /tmp/corvelle.zip" ] || fail "not Magisk's installer: $out"
