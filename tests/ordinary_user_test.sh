#!/usr/bin/env bash
# The suite as an ordinary user sees it: a daemon case and a module case run
# as a user without root and with Debian's default user PATH, which lacks
# /usr/sbin. As root, the user is nobody, given copies of what it needs in
# a folder of its own, since the build may lie where nobody cannot reach;
# as anyone else, that user runs them as they are.
#
# Usage: ordinary_user_test.sh SOURCE_DIR DAEMON_TESTS DAEMON STANDIN
set -euo pipefail
source_dir=$1
daemon_tests=$2
daemon=$3
standin=$4
login_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-user-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
	echo "FAIL: $*" >&2
	exit 1
}

as_user=()
if [ "$(id -u)" -eq 0 ]; then
	cp -r "$source_dir/tests" "$source_dir/module" "$work/"
	cp "$daemon_tests" "$work/daemon_tests"
	cp "$daemon" "$work/corvelle"
	cp "$standin" "$work/standin"
	mkdir "$work/tmp"
	chmod -R a+rX "$work"
	chown nobody "$work/tmp"
	as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
	source_dir=$work daemon_tests=$work/daemon_tests daemon=$work/corvelle standin=$work/standin
	tmp=$work/tmp
else
	tmp=$work
fi
# run COMMAND...: COMMAND as the user, with nothing of this environment but
# a temporary folder of its own.
run() {
	"${as_user[@]}" env -i PATH=$login_path HOME=/nonexistent TMPDIR="$tmp" "$@"
}

run id -u | grep -qvx 0 || fail "the user is root"
said=$(run CORVELLE_TEST_DAEMON="$daemon" "$daemon_tests" --gtest_filter='Sequence.RawLatchesAtFullAndReleasesBelowFull' \
	2>&1 </dev/null) || fail "the daemon case failed: $said"
grep -q '^\[  PASSED  \] 1 test' <<<"$said" || fail "the daemon case did not run: $said"
echo "ok: a daemon case as $(run id -un)"
said=$(run CORVELLE_STANDIN="$standin" "$source_dir/tests/module_test.sh" "$source_dir/module" \
	raw_source_first 2>&1 </dev/null) || fail "the module case failed: $said"
[ "$said" = "ok: raw_source_first" ] || fail "the module case said more than its verdict: $said"
echo "ok: a module case as $(run id -un), its verdict alone"
[ -z "$(ls -A "$tmp")" ] || fail "left behind in TMPDIR: $(ls -A "$tmp")"
echo "ok: nothing left behind"
