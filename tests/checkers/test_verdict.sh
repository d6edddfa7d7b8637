# shellcheck shell=bash
# tools/test's last line, on runs of stand-ins for its steps: every step
# that passed named, and only those; the step that failed, with the tests
# ctest lists as failed, or else the line that says FAIL, and no step after
# it run; an interrupt that ends the step under way with all it started;
# its usage, an argument refused, one step alone and a pattern, which fails
# where it matches no test. Its own copy runs in a tree whose tools and
# ctest only say what they were asked; $work/fails names the step that
# fails, "hang TOOL" the one that hangs (with a child of its own, as
# ctest's tests have), or "skip TOOL" the one that skips itself. The
# stand-in ctest finds no test for a pattern "none", and for "only_DIR"
# finds some in DIR alone.
mkdir -p "$work/tree/tools/lib" "$work/tree/tests/lib" "$work/bin"
cp "$source_dir/tools/test" "$work/tree/tools/"
cp "$source_dir/tools/lib/tool.sh" "$work/tree/tools/lib/"
cp "$source_dir/tests/lib/fixture_core.sh" "$work/tree/tests/lib/"
for tool in need build soak vm-test own_build_test.sh; do
	file=$work/tree/tools/$tool
	[ "$tool" != own_build_test.sh ] || file=$work/tree/tests/$tool
	cat >"$file" <<STANDIN
#!/usr/bin/env bash
echo "ran: $tool \$*" >>"$work/ran"
[ "\$(cat "$work/fails")" != $tool ] || { echo "FAIL: $tool broke"; exit 3; }
[ "\$(cat "$work/fails")" != "twice $tool" ] || { printf '%s\n' "FAIL: $tool broke first" "and went on" "FAIL: $tool broke last"; exit 3; }
[ "\$(cat "$work/fails")" != "skip $tool" ] || { echo "nothing to do here"; exit 77; }
[ "\$(cat "$work/slow" 2>/dev/null)" != $tool ] || { rm "$work/slow"; sleep 3; }
if [ "\$(cat "$work/fails")" = "hang $tool" ]; then
	# A fixture root in TMPDIR, which a TERM removes, slowly, as a case does.
	mkdir "\$TMPDIR/corvelle-root-standin"
	echo phone >"\$TMPDIR/corvelle-root-standin/capacity"
	trap 'sleep 4; rm -rf "\$TMPDIR/corvelle-root-standin"; exit 143' TERM
	sleep 300 &
	echo "\$! \$\$" >"$work/hung"
	wait
fi
STANDIN
done
cat >"$work/bin/ctest" <<STANDIN
#!/usr/bin/env bash
echo "ran: ctest \$*" >>"$work/ran"
args=\$*
case \$args in
*" -R none" | *" -R only_"*)
	if [ "\${args##* -R }" != "only_\$2" ]; then
		printf '%s\n' "Test project \$PWD/\$2" "No tests were found!!!"
		exit 0
	fi
	;;
esac
[ "\$(cat "$work/fails")" = "ctest \$2" ] || { echo "100% tests passed"; exit 0; }
printf '%s\n' "The following tests FAILED:" "	301 - module.one (Failed)" "	412 - webui.ksu.light.two (Timeout)" "Errors while running CTest"
exit 8
STANDIN
chmod +x "$work/tree/tools/"* "$work/tree/tests/"* "$work/bin/ctest"
# run STEP_THAT_FAILS: the copy's output. run_with ARG...: a run with
# ARGs that all pass.
run() {
	echo "$1" >"$work/fails"
	: >"$work/ran"
	PATH="$work/bin:$PATH" "$work/tree/tools/test"
}
run_with() {
	echo nothing >"$work/fails"
	: >"$work/ran"
	PATH="$work/bin:$PATH" "$work/tree/tools/test" "$@"
}
log=$work/tree/build/test.log
judged "a run that passes" pass "^tools/test: passed: the phone's build; the build; the sanitizers' build; the fuzzers' build; the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer; the unit tests, both daemons in fixture roots, the module, the page, the zip and the release; the suite as an ordinary user, in a build of that user's own; the fuzzers, a fixed number of inputs each; the soak; the zip on real arm64 kernels, 4 KB and 16 KB pages; in 0 min [0-9]* s; the whole output: $log$" \
	run nothing
judged "the tests that failed in ctest" fail "^tools/test: FAILED in the unit tests, both daemons in fixture roots, the module, the page, the zip and the release: module.one webui.ksu.light.two, after 0 min [0-9]* s; the whole output: $log$" \
	run "ctest build"
grep -q 'ctest --test-dir build-fuzz' "$work/ran" && fail "a step ran after the one that failed: $(cat "$work/ran")"
# On the screen, ctest's list of them under its heading, not the heading alone.
run "ctest build" >"$work/out" 2>&1 || true
grep -qx '	301 - module.one (Failed)' "$work/out" || fail "the screen does not list module.one: $(cat "$work/out")"
judged "a step with no ctest" fail "^tools/test: FAILED in the soak: FAIL: soak broke, after 0 min [0-9]* s; the whole output: $log$" \
	run soak
grep -q 'vm-test' "$work/ran" && fail "the kernels' step ran after the soak failed: $(cat "$work/ran")"
judged "the last step failing" fail "^tools/test: FAILED in the zip on real arm64 kernels, 4 KB and 16 KB pages: FAIL: vm-test broke" \
	run vm-test
# A step that says FAIL twice is named by its last, where it stopped.
judged "a step with two FAIL lines" fail "^tools/test: FAILED in the soak: FAIL: soak broke last, after 0 min [0-9]* s; the whole output: $log$" \
	run "twice soak"

# Interrupted in the soak, by Ctrl-C (INT) or by TERM (a CI's time limit,
# kill): the step and its child end, the step's own clean-up done (its
# fixture root gone from a TMPDIR of the run's own, which is left empty),
# the line says where, the log is kept, and the status is 130. With job
# control, so that the copy does not start with SIGINT ignored, as a
# background job would.
# started_at PID: the process's start, in clock ticks since the boot (the
# 22nd field of its stat, after the name in brackets): a pid that names a
# process of another start is another's, the first long gone.
started_at() {
	local stat
	stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
	stat=${stat##*) }
	read -ra stat <<<"$stat"
	echo "${stat[19]}"
}
mkdir "$work/private"
for signal in INT TERM; do
	echo "hang soak" >"$work/fails"
	: >"$work/ran"
	rm -f "$work/hung"
	set -m
	TMPDIR=$work/private PATH="$work/bin:$PATH" "$work/tree/tools/test" >"$work/out" 2>&1 &
	copy=$!
	set +m
	wait_for "the soak to hang" test -s "$work/hung"
	read -r child stand_in <"$work/hung"
	declare -A began=()
	for pid in "$child" "$stand_in"; do began[$pid]=$(started_at "$pid") || fail "process $pid of the soak is not there"; done
	kill -"$signal" "$copy"
	status=0
	wait "$copy" || status=$?
	[ "$status" -eq 130 ] || fail "interrupted by $signal, it exited with $status: $(cat "$work/out")"
	expect_match "$(tail -n 1 "$work/out")" "^tools/test: interrupted in the soak after [0-9]+ s; the whole output: $log$" "the last line after $signal"
	grep -q "passed" "$work/out" && fail "a run interrupted by $signal said passed: $(cat "$work/out")"
	grep -qx "tools/test: ending the step's processes, each with up to 30 s for its own clean-up" "$work/out" ||
		fail "the run interrupted by $signal did not say it waits for the step's clean-up: $(cat "$work/out")"
	for pid in "$child" "$stand_in"; do
		[ "$(started_at "$pid")" != "${began[$pid]}" ] || fail "process $pid of the soak outlived the $signal"
	done
	grep -q "interrupted in the soak" "$log" || fail "the log does not say it was interrupted by $signal"
	[ -z "$(ls -A "$work/private")" ] || fail "left in the run's TMPDIR after the $signal: $(ls -A "$work/private")"
	grep -q 'vm-test' "$work/ran" && fail "a step ran after the $signal: $(cat "$work/ran")"
	echo "ok: an interrupt by $signal ends the step"
done

# --help: the usage, and nothing run; an unknown argument: refused.
: >"$work/ran"
judged "--help" pass "^Usage: tools/test \\[--verbose\\] \\[--step STEP \\| -R PATTERN\\]" "$work/tree/tools/test" --help
[ ! -s "$work/ran" ] || fail "--help ran steps: $(cat "$work/ran")"
judged "an unknown argument" fail "^tools/test: unknown argument: --fast" "$work/tree/tools/test" --fast
[ ! -s "$work/ran" ] || fail "an unknown argument ran steps: $(cat "$work/ran")"
# One step alone, and a pattern in the CTest steps only.
judged "the soak alone" pass "^tools/test: passed: the soak; in " run_with --step soak
if [ "$(grep -c '^ran: ' "$work/ran")" -ne 2 ] || ! grep -q '^ran: soak' "$work/ran"; then
	fail "--step soak ran: $(cat "$work/ran")"
fi
judged "the CTest steps alone" pass "^tools/test: passed: the phone's build; .*; the fuzzers, a fixed number of inputs each; in " run_with -R 'module\.'
[ "$(grep -c '^ran: ctest .*-R module\\.$' "$work/ran")" -eq 3 ] || fail "-R was not handed to the three CTest steps: $(cat "$work/ran")"
grep -Eq '^ran: (soak|vm-test)' "$work/ran" && fail "-R ran the soak or the kernels: $(cat "$work/ran")"
# A pattern that matches no test in any CTest step fails, and says so;
# one that matches in one step passes, and names the others.
judged "a pattern that matches nothing" fail "^tools/test: FAILED in the CTest steps: no test matched none, after 0 min [0-9]* s; the whole output: $log$" \
	run_with -R none
judged "a pattern for the fuzzers alone" pass "^tools/test: passed: the phone's build; the build; the sanitizers' build; the fuzzers' build; the fuzzers, a fixed number of inputs each; no test matched in: the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer; the unit tests, both daemons in fixture roots, the module, the page, the zip and the release; in 0 min [0-9]* s; the whole output: $log$" \
	run_with -R only_build-fuzz
echo "ok: one step, and a pattern"
# What each step alone runs, after the builds it needs, and what -R runs:
# the builds and the CTest steps, nothing else. STEP|THE RUNS, in order,
# ";" between them (ctest's -j as N; tools/need apart).
runs() {
	grep -v '^ran: need ' "$work/ran" | sed 's/^ran: //; s/ -j [0-9]* / -j N /; s/ *$//' | paste -sd';'
}
tree=$work/tree
while IFS='|' read -r step want; do
	if [ "$step" = "-R" ]; then
		SOAK_CYCLES='' run_with -R 'module\.' >/dev/null 2>&1 || fail "-R failed: $(cat "$work/ran")"
	else
		SOAK_CYCLES='' run_with --step "$step" >/dev/null 2>&1 || fail "--step $step failed: $(cat "$work/ran")"
	fi
	[ "$(runs)" = "$want" ] || fail "$step ran: $(runs)
not: $want"
done <<TABLE
phone-build|build --arm64 build-arm64 corvelle module
build|build build -- -DCORVELLE_ARM64_DAEMON=$tree/build-arm64/corvelle
sanitize-build|build build-sanitize -- -DCMAKE_BUILD_TYPE=Debug -DCORVELLE_SANITIZE=ON
fuzz-build|build build-fuzz -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON
sanitize|build build-sanitize -- -DCMAKE_BUILD_TYPE=Debug -DCORVELLE_SANITIZE=ON;ctest --test-dir build-sanitize -j N --output-on-failure
ctest|build --arm64 build-arm64 corvelle module;build build -- -DCORVELLE_ARM64_DAEMON=$tree/build-arm64/corvelle;ctest --test-dir build -j N --output-on-failure
user|own_build_test.sh $tree
fuzz|build build-fuzz -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON;ctest --test-dir build-fuzz -j N --output-on-failure
soak|soak 100000
vm|vm-test
-R|build --arm64 build-arm64 corvelle module;build build -- -DCORVELLE_ARM64_DAEMON=$tree/build-arm64/corvelle;build build-sanitize -- -DCMAKE_BUILD_TYPE=Debug -DCORVELLE_SANITIZE=ON;build build-fuzz -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON;ctest --test-dir build-sanitize -j N --output-on-failure -R module\.;ctest --test-dir build -j N --output-on-failure -R module\.;ctest --test-dir build-fuzz -j N --output-on-failure -R module\.
TABLE
echo "ok: the runs of each step alone, and of a pattern"
# A step that skips itself is listed as skipped, with its reason, not as passed.
judged "a step that skips itself" pass "^tools/test: passed: the phone's build; .*; the fuzzers, a fixed number of inputs each; the soak; the zip on real arm64 kernels, 4 KB and 16 KB pages; skipped: the suite as an ordinary user, in a build of that user's own \\(nothing to do here\\); in 0 min [0-9]* s; the whole output: $log$" \
	run "skip own_build_test.sh"
# A step's time is its own, from its start: not the run's, which a slow
# first step (the phone's build, three seconds here) swells.
echo build >"$work/slow"
judged "a slow first step" pass "^tools/test: passed: .*; in 0 min [3-9] s" run_with
grep -qx "== the phone's build: passed in [3-9] s" "$log" || fail "the slow step's time: $(grep "^== the phone's build: passed" "$log")"
grep -qx '== the soak: passed in [0-2] s' "$log" || fail "the soak's time counts more than the soak: $(grep '^== the soak: passed' "$log")"
echo "ok: a step's time is its own"
