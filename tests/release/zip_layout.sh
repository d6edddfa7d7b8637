# shellcheck shell=bash
# The zip as root managers read it: its entries in a fixed order with
# their run bits, module.prop's keys, and a static AArch64 daemon and guard.
# needs: zip
[ -f "$zip" ] || fail "no $zip: build it with cmake --build build-arm64 --target module"
listing=$(unzip -Z "$zip")
# The entries in their fixed order, whatever order the filesystem lists them in.
names=$(unzip -Z1 "$zip" | paste -sd' ')
want="module.prop corvelle guard customize.sh service.sh action.sh uninstall.sh lib.sh words.sh notify.sh report.sh hold.sh META-INF/com/google/android/update-binary META-INF/com/google/android/updater-script webroot/index.html webroot/config.json webroot/corvelle.js webroot/corvelle.css"
[ "$names" = "$want" ] || fail "the zip holds, in this order: $names"
# Every script of the module is in it: the scripts source each other.
for script in "$source_dir"/module/*.sh; do
	grep -qw -- "${script##*/}" <<<"$names" || fail "the zip lacks ${script##*/}"
done
for name in corvelle guard service.sh action.sh uninstall.sh META-INF/com/google/android/update-binary; do
	expect_match "$listing" "^-rwxr-xr-x .* $name$" "run bit of $name"
done
prop=$(unzip -p "$zip" module.prop)
expect_match "$prop" "^id=corvelle$" "module.prop id"
expect_match "$prop" "^name=.+" "module.prop name"
expect_match "$prop" "^version=v$version$" "module.prop version"
expect_match "$prop" "^versionCode=[0-9]+$" "module.prop versionCode"
expect_match "$prop" "^author=.+" "module.prop author"
expect_match "$prop" "^description=.+" "module.prop description"
unzip -q "$zip" corvelle guard -d "$work"
for name in corvelle guard; do
	header=$(readelf -h "$work/$name")
	programs=$(readelf -lW "$work/$name")
	expect_match "$header" "Machine: +AArch64" "the machine of $name"
	if grep -q INTERP <<<"$programs"; then fail "$name in the zip is not static"; fi
done
