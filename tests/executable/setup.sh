# shellcheck shell=bash
# What a shipped executable is, read off its ELF headers: its program
# headers (programs), and where CTest gives them the C library it was
# linked with (libc), the strip of its machine (strip), its size limit
# (limit_bytes) and the size of the pages it must load on (page_bytes).
# needs: executable
[ -f "$executable" ] || fail "no $executable"
programs=$(readelf -lW "$executable")
