# shellcheck shell=bash
# tools/clean beside another run that holds the kernels' cache's lock, as
# tools/vm-fetch does while it fills the cache: it says it waits, leaves
# the cache as it is until the lock is let go, and then removes it. Its
# own copy runs in a tree of its own, with a cache and a HOME of the case's.
mkdir -p "$work/tree/tools/lib" "$work/tree/tests/lib" "$work/home" "$work/kernels/tree-1"
cp "$source_dir/tools/clean" "$work/tree/tools/"
cp "$source_dir/tools/lib/tool.sh" "$work/tree/tools/lib/"
cp "$source_dir/tests/lib/fixture_core.sh" "$work/tree/tests/lib/"
echo kernel >"$work/kernels/tree-1/vmlinuz"
# The other run: the lock held until $work/let_go appears, or the case
# ends (and its work goes) without it.
(
	exec 9>"$work/kernels/lock"
	flock 9
	: >"$work/held"
	while [ ! -e "$work/let_go" ] && [ -d "$work" ]; do sleep 0.1; done
) &
holder=$!
wait_for "the other run to hold the lock" test -e "$work/held"
HOME=$work/home XDG_CACHE_HOME=$work/home/.cache CORVELLE_VM_CACHE=$work/kernels \
	"$work/tree/tools/clean" >"$work/out" 2>&1 &
clean=$!
waits() { grep -q "^tools/clean: waiting for another run's use of $work/kernels$" "$work/out"; }
waits_or_ends() { waits || ! kill -0 "$clean" 2>/dev/null; }
wait_for "tools/clean to say it waits" waits_or_ends
waits || fail "tools/clean did not wait for the lock: $(cat "$work/out")"
# As long as the lock is held, however long that is, the cache stays.
sleep 1
[ -f "$work/kernels/tree-1/vmlinuz" ] || fail "the cache was removed while another run held its lock: $(cat "$work/out")"
kill -0 "$clean" 2>/dev/null || fail "tools/clean ended while the lock was held: $(cat "$work/out")"
: >"$work/let_go"
wait "$holder"
wait "$clean" || fail "tools/clean failed: $(cat "$work/out")"
[ ! -e "$work/kernels" ] || fail "the cache is still there once the lock was let go: $(cat "$work/out")"
grep -q "^removed $work/kernels (" "$work/out" || fail "tools/clean did not say it removed the cache: $(cat "$work/out")"
echo "ok: tools/clean waits for the cache's lock"
