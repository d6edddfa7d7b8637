# shellcheck shell=bash
# Nothing for a dynamic loader to do, and no glibc inside.
# needs: libc=musl
if grep -Eq '^ +(INTERP|DYNAMIC) ' <<<"$programs"; then
	fail "not static: $programs"
fi
if grep -aq glibc "$executable"; then
	fail "glibc is linked in"
fi
echo "static, without glibc"
