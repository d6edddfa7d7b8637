#!/usr/bin/env bash
# The suite as an ordinary user sees it: a daemon case and every module
# case, in both shells, run as a user without root, with no locale and with
# Debian's default user PATH, which lacks /usr/sbin. As root, the user is nobody, given copies of what it needs in
# a folder of its own, since the build may lie where nobody cannot reach;
# as anyone else, that user runs them as they are.
#
# Usage: ordinary_user_test.sh SOURCE_DIR DAEMON_TESTS DAEMON STANDIN GUARD
set -euo pipefail
source_dir=$1
daemon_tests=$2
daemon=$3
standin=$4
guard=$5
login_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-user-XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/lib/fixture.sh
. "$source_dir/tests/lib/fixture.sh"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
	cp -r "$source_dir/tests" "$source_dir/module" "$source_dir/src" "$work/"
	cp "$daemon_tests" "$work/daemon_tests"
	cp "$daemon" "$work/corvelle"
	cp "$standin" "$work/standin"
	cp "$guard" "$work/guard"
	mkdir "$work/tmp"
	chmod -R a+rX "$work"
	chown nobody "$work/tmp"
	as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
	source_dir=$work daemon_tests=$work/daemon_tests daemon=$work/corvelle standin=$work/standin guard=$work/guard
	tmp=$work/tmp
else
	# The user's own TMPDIR for the cases, apart from the results.
	mkdir "$work/tmp"
	tmp=$work/tmp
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
# Every module case, in both shells, a few at once: each prints its verdict
# alone.
results=$work/results
mkdir "$results"
cases=()
# A case that needs more than the stand-in (the cards', Chromium with the
# page's node modules from the phone's build) is ctest's.
for file in "$source_dir"/tests/module/*.sh; do
	name=${file##*/}
	[ "$name" != setup.sh ] || continue
	grep -q '^# needs:' "$file" || cases+=("${name%.sh}")
done
at_once=16 started=0
for shell in busybox android; do
	for case in "${cases[@]}"; do
		run CORVELLE_ROOT_SHELL="$shell" "$source_dir/tests/run_case.sh" module "$case" standin="$standin" guard="$guard" \
			>"$results/$shell.$case" 2>&1 </dev/null &
		started=$((started + 1))
		[ "$started" -lt "$at_once" ] || wait -n || true
	done
done
wait
failed=()
for shell in busybox android; do
	for case in "${cases[@]}"; do
		[ "$(cat "$results/$shell.$case")" = "ok: $case" ] || failed+=("$shell.$case: $(cat "$results/$shell.$case")")
	done
done
[ "${#failed[@]}" -eq 0 ] || fail "module cases as $(run id -un) with no locale:
$(printf '%s\n' "${failed[@]}")"
echo "ok: the ${#cases[@]} module cases in both shells as $(run id -un), with no locale, each its verdict alone"
[ -z "$(ls -A "$tmp")" ] || fail "left behind in TMPDIR: $(ls -A "$tmp")"
echo "ok: nothing left behind"
