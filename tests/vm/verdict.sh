#!/usr/bin/env bash
# The verdict on one VM of tools/vm-test, from its serial console: what it
# says, and whether it passed: a result line with no failed check, no check
# that failed, and no kernel panic. On a failure it shows the console's
# tail and qemu's own output.
#
# Usage: tests/vm/verdict.sh NAME DIR   (DIR/console, DIR/qemu.log)
set -euo pipefail

name=$1
dir=$2
result=$(grep -a '^VMTEST RESULT ' "$dir/console" | tail -n 1 | tr -d '\r') || true
grep -a '^VMTEST \(ok\|FAIL\|MEMORY\|kernel\)' "$dir/console" | tr -d '\r' | sed "s/^VMTEST /$name: /" || true
if [ -z "$result" ] || ! grep -q 'failed=0$' <<<"$result" ||
	grep -aq '^VMTEST FAIL' "$dir/console" || grep -aq 'Kernel panic' "$dir/console"; then
	echo "$name: FAILED (${result:-no result: a time-out or a panic}); the console's tail:" >&2
	tail -n 40 "$dir/console" | tr -d '\r' >&2
	cat "$dir/qemu.log" >&2 2>/dev/null || true
	exit 1
fi
echo "$name: ${result#VMTEST RESULT }"
