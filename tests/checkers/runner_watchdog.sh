# shellcheck shell=bash
# The case runner's watchdog, on a case that hangs: the runner ends it
# itself, says how long it ran and removes what it left, well before
# CTest's own limit on a case (case_limit), which would kill it with no
# message and no clean-up. Its copy runs in a tree whose one folder of
# cases holds a case that hangs; on its PATH, a sleep notes how long it was
# asked for and comes back at once, so that the watchdog's wait is over at
# its start.
# needs: case_limit
mkdir -p "$work/tree/tests/lib" "$work/tree/tests/hung" "$work/bin" "$work/private"
cp "$source_dir/tests/run_case.sh" "$work/tree/tests/"
cp "$source_dir"/tests/lib/* "$work/tree/tests/lib/"
: >"$work/tree/tests/hung/setup.sh"
echo '/bin/sleep 300' >"$work/tree/tests/hung/forever.sh"
real_sleep=$(command -v sleep)
cat >"$work/bin/sleep" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/asked"
exec "$real_sleep" 0.1
STANDIN
chmod +x "$work/bin/sleep"
status=0
out=$(TMPDIR=$work/private PATH="$work/bin:$PATH" timeout -s KILL 60 "$work/tree/tests/run_case.sh" hung forever 2>&1) || status=$?
# 137: killed by the time limit here, as CTest would, the watchdog idle.
if [ "$status" -eq 0 ] || [ "$status" -eq 137 ]; then fail "the hung case ended with status $status: $out"; fi
read -r seconds <"$work/asked" || fail "the runner asked for no wait: $out"
[[ $seconds =~ ^[0-9]+$ ]] || fail "the watchdog's wait is not whole seconds: $seconds"
expect_match "$out" "^FAIL: the case ran longer than $seconds seconds$" "the hung case's message"
[ "$seconds" -lt "$case_limit" ] || fail "the watchdog waits $seconds s, CTest kills a case after $case_limit s"
[ -z "$(ls -A "$work/private")" ] || fail "the hung case left in TMPDIR: $(ls -A "$work/private")"
echo "ok: a hung case ended after the watchdog's $seconds s, below CTest's $case_limit s"
