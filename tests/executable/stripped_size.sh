# shellcheck shell=bash
# Stripped, the executable is at most LIMIT_BYTES: args STRIP LIMIT_BYTES.
limit=$2
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
"$1" -o "$stripped" "$executable"
size=$(stat -c %s "$stripped")
echo "$executable: $size bytes stripped, limit $limit"
[ "$size" -le "$limit" ] || fail "$size bytes stripped, over $limit"
