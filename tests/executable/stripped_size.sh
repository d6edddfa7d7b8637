# shellcheck shell=bash
# Stripped with strip, the executable is at most limit_bytes.
# needs: strip limit_bytes
"$strip" -o "$work/stripped" "$executable"
size=$(stat -c %s "$work/stripped")
echo "$executable: $size bytes stripped, limit $limit_bytes"
[ "$size" -le "$limit_bytes" ] || fail "$size bytes stripped, over $limit_bytes"
