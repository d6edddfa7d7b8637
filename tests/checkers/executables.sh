# shellcheck shell=bash
# The checks of the shipped executables on the wrong kind of executable.
# needs: standin
# check CASE EXECUTABLE [NAME=VALUE...]: the case of tests/executable/ on EXECUTABLE.
check() { "$source_dir/tests/run_case.sh" executable "$1" executable="$2" "${@:3}"; }
judged "a dynamic executable" fail '^FAIL: not static' check static_musl /bin/true libc=musl
judged "glibc linked in statically" fail '^FAIL: glibc is linked in' check static_musl "$standin" libc=musl
size=$(stat -c %s "$standin")
judged "over the size" fail "^FAIL: [0-9]+ bytes stripped, over 1024" check stripped_size "$standin" strip=strip limit_bytes=1024
judged "within the size" pass "bytes stripped, limit $size" check stripped_size "$standin" strip=strip limit_bytes="$size"
judged "4 KB pages where 16 KB are needed" fail '^FAIL: a LOAD segment is not aligned for 16384-byte pages' \
	check page_aligned "$standin" page_bytes=16384
judged "4 KB pages where 4 KB are needed" pass 'aligned for 4096-byte pages' check page_aligned "$standin" page_bytes=4096
# The same executable with its first LOAD segment's address moved by 8
# bytes: aligned, but offset and address no longer agree.
cp "$standin" "$work/shifted"
u() { od -An -t "u$1" -j "$2" -N "$1" "$work/shifted" | tr -d ' '; }
phoff=$(u 8 32) phentsize=$(u 2 54) phnum=$(u 2 56)
for ((i = 0; i < phnum; i++)); do
	at=$((phoff + i * phentsize))
	[ "$(u 4 "$at")" -eq 1 ] || continue
	byte=$(u 1 $((at + 16)))
	# shellcheck disable=SC2059 # the format is the byte
	printf "\\$(printf %03o $(((byte + 8) % 256)))" |
		dd of="$work/shifted" bs=1 seek=$((at + 16)) conv=notrunc status=none
	break
done
judged "offset and address disagree" fail '^FAIL: a LOAD segment is not aligned for 4096-byte pages' \
	check page_aligned "$work/shifted" page_bytes=4096
