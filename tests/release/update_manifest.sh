# shellcheck shell=bash
# With an update address, module.prop names the manifest and the manifest
# the zip; without one, neither; and only https.
# With the phone's toolchain, which only its build has:
# needs: zip
dir=$work/build
configure "$dir" -DCORVELLE_UPDATE_URL=https://example.org/releases/corvelle/ || fail "configure"
prop=$(cat "$dir/module/module.prop")
[ "$(printf '%s\n' "$prop" | tail -n 1)" = "updateJson=https://example.org/releases/corvelle/update.json" ] ||
	fail "module.prop ends: $(printf '%s\n' "$prop" | tail -n 1)"
want='{
  "version": "v'$version'",
  "versionCode": '$(printf '%s\n' "$prop" | sed -n 's/^versionCode=//p')',
  "zipUrl": "https://example.org/releases/corvelle/corvelle-'$version'.zip",
  "changelog": "https://example.org/releases/corvelle/CHANGELOG.md"
}'
[ "$(cat "$dir/update.json")" = "$want" ] || fail "update.json: $(cat "$dir/update.json")"
# Without the address: neither the line nor the manifest.
configure "$dir" -DCORVELLE_UPDATE_URL= || fail "configure"
if grep -q '^updateJson=' "$dir/module/module.prop"; then fail "updateJson stayed"; fi
[ ! -e "$dir/update.json" ] || fail "update.json stayed"
tail -n 1 "$dir/module/module.prop" | grep -q '^description=' ||
	fail "module.prop does not end with its description"
# Only https: the manager installs what it downloads from there.
for bad in http://example.org/corvelle 'https://example.org/a b' 'https://example.org/"x'; do
	if configure "$work/bad" "-DCORVELLE_UPDATE_URL=$bad"; then fail "accepted $bad"; fi
	grep -q 'must be an https address' "$work/configure.log" || fail "no reason given for $bad"
done
