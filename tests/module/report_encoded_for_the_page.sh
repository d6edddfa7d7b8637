# shellcheck shell=bash
# report.sh --encoded, which the page reads, is the report itself in
# base64 on one line, in both shells: what a bridge does to output on its
# way (percent-decoding, quoting, joining lines) cannot touch it, and it
# decodes to the same bytes, %22, 100%, quotes, backslashes and Chinese
# included.
new_root
odd='%22 %41 100% "quoted" '"'"'single'"'"' back\slash \n 中文'
printf '%s\n' "$odd" >>"$root/data/adb/corvelle/corvelle.log"
set_battery "$root" "status=Char%22ging"
plain=$(on_phone report.sh)
encoded=$(on_phone report.sh --encoded)
[ "$(wc -l <<<"$encoded")" -eq 1 ] || fail "not one line: $encoded"
expect_match "$encoded" '^[A-Za-z0-9+/]+=*$' "base64 alone"
# The same lines, but for the time each began.
[ "$(base64 -d <<<"$encoded" | grep -v '^uptime=')" = "$(grep -v '^uptime=' <<<"$plain")" ] ||
	fail "decodes to something else: $(base64 -d <<<"$encoded")"
grep -qxF "log=$odd" <<<"$plain" || fail "the odd log line changed: $plain"
grep -qxF "status=Char%22ging" <<<"$plain" || fail "the odd status changed: $plain"
