# shellcheck shell=bash
# Loadable with pages of page_bytes.
# needs: page_bytes
loads=$(printf '%s\n' "$programs" | awk '$1 == "LOAD" { print $2, $3, $NF }')
[ -n "$loads" ] || fail "no LOAD segment"
# Each segment's alignment is a multiple of the page, and its file
# offset and address agree modulo that alignment.
printf '%s\n' "$loads" | while read -r offset vaddr align; do
	if [ $((align % page_bytes)) -ne 0 ] || [ $(((offset - vaddr) % align)) -ne 0 ]; then
		fail "a LOAD segment is not aligned for $page_bytes-byte pages: $offset $vaddr $align"
	fi
done
echo "every LOAD segment is aligned for $page_bytes-byte pages"
