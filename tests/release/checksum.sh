# shellcheck shell=bash
# The zip's checksum beside it holds, where it was built and where it is
# downloaded.
# needs: zip
[ -f "$zip.sha256" ] || fail "no $zip.sha256"
(cd "$(dirname "$zip")" && sha256sum --quiet -c "$(basename "$zip").sha256") ||
	fail "the checksum does not match"
[ "$(wc -l <"$zip.sha256")" -eq 1 ] || fail "more than the one line"
# As a user checks it: the two files downloaded into a folder of their
# own, on a machine that never had the folder they were built in.
built=$(pack "$work/build")
mkdir "$work/downloads"
cp "$built" "$built.sha256" "$work/downloads/"
rm -rf "$work/build"
(cd "$work/downloads" && sha256sum --quiet -c "$(basename "$built").sha256") ||
	fail "the checksum does not hold beside the zip: $(cat "$work/downloads/$(basename "$built").sha256")"
