#!/usr/bin/env bash
# tools/vm-kernels on recorded answers of the archive, never the live one: a
# stand-in apt-cache first on PATH answers `pkgnames` and `policy` from a
# file of "PACKAGE CANDIDATE" lines under tests/vm/archive/, as apt-cache
# itself would on the day it was recorded. Each row names the recording,
# the first line the choice prints (or "fail" and the words of the refusal),
# and a package the choice must hold.
#
# Usage: vm_kernels_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-vm-kernels-XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/lib/fixture.sh
. "$source_dir/tests/lib/fixture.sh"

mkdir "$work/bin"
cat >"$work/bin/apt-cache" <<'STANDIN'
#!/usr/bin/env bash
# apt-cache, answering from the recording in $RECORDED.
set -euo pipefail
native=$(dpkg --print-architecture 2>/dev/null || echo amd64)
command=$1
shift
case $command in
pkgnames)
	awk -v prefix="$1" '{ sub(/:.*/, "", $1) } index($1, prefix) == 1 { print $1 }' "$RECORDED" | sort -u
	;;
policy)
	for name in "$@"; do
		name=${name%:"$native"}
		candidate=$(awk -v name="$name" '$1 == name { print $2 }' "$RECORDED")
		[ -n "$candidate" ] || continue
		printf '%s:\n  Installed: (none)\n  Candidate: %s\n  Version table:\n' "$name" "$candidate"
	done
	;;
*) exit 100 ;;
esac
STANDIN
chmod 755 "$work/bin/apt-cache"

while IFS='#' read -r recording want holds; do
	said=$(RECORDED=$source_dir/tests/vm/archive/$recording PATH=$work/bin:$PATH \
		"$source_dir/tools/vm-kernels" 2>&1) && status=0 || status=$?
	case $want in
	fail)
		[ "$status" -ne 0 ] || fail "$recording: chose a release, but none fits: $said"
		[ "$(wc -l <<<"$said")" -eq 1 ] || fail "$recording: more than one line: $said"
		grep -qF -- "$holds" <<<"$said" || fail "$recording: expected '$holds' in: $said"
		;;
	*)
		[ "$status" -eq 0 ] || fail "$recording: no choice (status $status): $said"
		[ "$(head -n 1 <<<"$said")" = "$want" ] || fail "$recording: chose $(head -n 1 <<<"$said"), not $want"
		grep -qxF -- "$holds" <<<"$said" || fail "$recording: the choice lacks $holds: $said"
		[ "$(wc -l <<<"$said")" -eq 7 ] || fail "$recording: not seven lines: $said"
		;;
	esac
	echo "ok: $recording: ${said%%$'\n'*}"
done <<'TABLE'
2026-12-24.txt#6.12.122+deb12#linux-image-6.12.122+deb12-arm64-16k-unsigned:arm64
2026-12-24.txt#6.12.122+deb12#linux-headers-6.12.122+deb12-common
signed-before-headers.txt#6.12.121+deb12#linux-image-6.12.121+deb12-arm64:arm64
one-signed-one-not.txt#6.12.9+deb12#linux-image-6.12.9+deb12-arm64:arm64
one-signed-one-not.txt#6.12.9+deb12#linux-image-6.12.9+deb12-arm64-16k-unsigned:arm64
ninety-nine-and-a-hundred.txt#6.12.100+deb12#linux-image-6.12.100+deb12-arm64-16k:arm64
nothing-whole.txt#fail#the newest, 6.12.122+deb12, lacks linux-image-6.12.122+deb12-arm64-16k:arm64 or linux-image-6.12.122+deb12-arm64-16k-unsigned:arm64, linux-kbuild-6.12.122+deb12
TABLE

# An archive that names no kernel at all says so too.
: >"$work/empty"
said=$(RECORDED=$work/empty PATH=$work/bin:$PATH "$source_dir/tools/vm-kernels" 2>&1) &&
	fail "an empty archive: chose $said"
grep -q 'names no 6.12 arm64 kernel' <<<"$said" || fail "an empty archive: $said"
echo "ok: an empty archive"
