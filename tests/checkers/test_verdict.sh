# shellcheck shell=bash
# tools/test's last line, on runs of stand-ins for its steps: every step
# that passed named, and only those; the step that failed, with the tests
# ctest lists as failed, or else the line that says FAIL, and no step after
# it run. Its own copy runs in a tree whose tools and ctest only say what
# they were asked; $work/fails names the step that fails.
mkdir -p "$work/tree/tools" "$work/bin"
cp "$source_dir/tools/test" "$work/tree/tools/"
for tool in need build soak vm-test; do
	cat >"$work/tree/tools/$tool" <<STANDIN
#!/usr/bin/env bash
echo "ran: $tool \$*" >>"$work/ran"
[ "\$(cat "$work/fails")" != $tool ] || { echo "FAIL: $tool broke"; exit 3; }
STANDIN
done
cat >"$work/bin/ctest" <<STANDIN
#!/usr/bin/env bash
echo "ran: ctest \$*" >>"$work/ran"
[ "\$(cat "$work/fails")" = "ctest \$2" ] || { echo "100% tests passed"; exit 0; }
printf '%s\n' "The following tests FAILED:" "	301 - module.one (Failed)" "	412 - webui.ksu.light.two (Timeout)" "Errors while running CTest"
exit 8
STANDIN
chmod +x "$work/tree/tools/"* "$work/bin/ctest"
# run STEP_THAT_FAILS: the copy's output.
run() {
	echo "$1" >"$work/fails"
	: >"$work/ran"
	PATH="$work/bin:$PATH" "$work/tree/tools/test"
}
log=$work/tree/build/test.log
judged "a run that passes" pass "^tools/test: passed: the phone's build; the build; the sanitizers' build; the fuzzers' build; the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer; the unit tests, both daemons in fixture roots, the module, the page, the zip and the release; the fuzzers, a fixed number of inputs each; the soak; the zip on real arm64 kernels, 4 KB and 16 KB pages; in 0 min [0-9]* s; the whole output: $log$" \
	run nothing
judged "the tests that failed in ctest" fail "^tools/test: FAILED in the unit tests, both daemons in fixture roots, the module, the page, the zip and the release: module.one webui.ksu.light.two, after 0 min [0-9]* s; the whole output: $log$" \
	run "ctest build"
grep -q 'ctest --test-dir build-fuzz' "$work/ran" && fail "a step ran after the one that failed: $(cat "$work/ran")"
judged "a step with no ctest" fail "^tools/test: FAILED in the soak: FAIL: soak broke, after 0 min [0-9]* s; the whole output: $log$" \
	run soak
grep -q 'vm-test' "$work/ran" && fail "the kernels' step ran after the soak failed: $(cat "$work/ran")"
judged "the last step failing" fail "^tools/test: FAILED in the zip on real arm64 kernels, 4 KB and 16 KB pages: FAIL: vm-test broke" \
	run vm-test
