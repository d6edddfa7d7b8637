# shellcheck shell=bash
# tools/build on one folder twice at once: the second waits for the first,
# says so, and the two never configure or build at the same time. Its
# own copy runs with a cmake that only notes when it starts and ends.
mkdir -p "$work/tree/tools/lib" "$work/tree/tests/lib" "$work/bin"
cp "$source_dir/tools/build" "$work/tree/tools/"
cp "$source_dir/tools/lib/tool.sh" "$work/tree/tools/lib/"
cp "$source_dir/tests/lib/fixture_core.sh" "$work/tree/tests/lib/"
cat >"$work/bin/cmake" <<STANDIN
#!/usr/bin/env bash
echo "start \$\$" >>"$work/record"
sleep 1
echo "end \$\$" >>"$work/record"
STANDIN
chmod +x "$work/bin/cmake"
: >"$work/record"
PATH="$work/bin:$PATH" "$work/tree/tools/build" build >"$work/first" 2>&1 &
first=$!
wait_for "the first build to start" grep -q start "$work/record"
status=0
PATH="$work/bin:$PATH" "$work/tree/tools/build" build >"$work/second" 2>&1 || status=$?
wait "$first" || fail "the first build failed: $(cat "$work/first")"
[ "$status" -eq 0 ] || fail "the second build failed: $(cat "$work/second")"
expect_match "$(cat "$work/second")" "^tools/build: waiting for another build of build$" "the second build"
# Each start is followed by its own end before the next start.
awk '$1 == "start" { if (open) bad = 1; open = $2 } $1 == "end" { if (open != $2) bad = 1; open = "" } END { exit bad }' \
	"$work/record" || fail "the builds overlapped: $(cat "$work/record")"
[ "$(grep -c start "$work/record")" -eq 4 ] || fail "not two configures and two builds: $(cat "$work/record")"
echo "ok: two builds of one folder take turns"
