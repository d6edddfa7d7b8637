#!/usr/bin/env bash
# suite.as_ordinary_user as an ordinary user meets it: run by root, the
# working tree's tracked files are copied to a folder that nobody owns,
# and nobody configures and builds them there and runs that case with its
# own ctest, with Debian's default user PATH and no locale. Run by anyone
# else, it has nothing to add: that user's own ctest already runs it, and
# it says so and exits with 77, skipped, as tools/test lists it.
#
# Usage: own_build_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=tests/lib/fixture.sh
. "$source_dir/tests/lib/fixture.sh"
if [ "$(id -u)" -ne 0 ]; then
	echo "already an ordinary user, whose ctest runs suite.as_ordinary_user"
	exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-own-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/home" "$work/tmp"
git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -cf - | tar -C "$work/src" -xf -
chown -R nobody:nogroup "$work"
chmod 755 "$work"
# shellcheck disable=SC2016 # the script's own $1 and $(nproc), for sh
said=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
	env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" sh -c '
		cd "$1" &&
		cmake -S . -B build >/dev/null &&
		cmake --build build -j "$(nproc)" --target daemon_tests corvelle guard standin_daemon >/dev/null &&
		ctest --test-dir build -R "^suite[.]as_ordinary_user\$" --output-on-failure' sh "$work/src" 2>&1) ||
	fail "suite.as_ordinary_user in nobody's own build:
$said"
grep -q '100% tests passed, 0 tests failed out of 1' <<<"$said" || fail "suite.as_ordinary_user did not run: $said"
[ -z "$(ls -A "$work/tmp")" ] || fail "left behind in nobody's TMPDIR: $(ls -A "$work/tmp")"
echo "ok: suite.as_ordinary_user in nobody's own build, with its own ctest"
