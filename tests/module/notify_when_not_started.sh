# shellcheck shell=bash
# A boot that starts nothing posts one notification that lays out the
# report in its order: why, the figures, what to do (corvelle cannot serve
# this phone), the level shown (the phone's own), the real level and the
# log. The report says the same.
# On a phone that names its language, the title is in that language alone,
# and its sentences come first.
new_root
never_served 64
boot
wait_for "the notification" posted 1
out=$(report)
level=$(words_of level level not_written "64 %")
cannot=$(words_of cannot_serve advice)
[ "$(report_key level_zh)
$(report_key level_en)" = "$level" ] || fail "the report's level: $out"
[ "$(report_key advice_zh)
$(report_key advice_en)" = "$cannot" ] || fail "the report's advice: $out"
expect_post 1 "corvelle 未启动 / corvelle did not start" "${level%%$'\n'*}
$(report_key state_zh)
$(report_key figures_zh)
${cannot%%$'\n'*}
$(report_key real_zh)
日志：$log_path
${level#*$'\n'}
$(report_key state_en)
$(report_key figures_en)
${cannot#*$'\n'}
$(report_key real_en)
Log: $log_path" 2000
expect_listed
cleanup && new_root
never_served 64
echo en-GB >"$root/tmp/prop.ro.product.locale"
boot
wait_for "the notification" posted 1
out=$(report)
[ "$(post_args 1 | sed -n 6p)" = "corvelle did not start" ] || fail "the title: $(post_args 1)"
[ "$(post_args 1 | sed -n 8p)" = "$(report_key level_en)" ] || fail "the first line: $(post_args 1)"
list=$(words_of list list not_started)
expect_match "$(description)" "^【${list#*$'\n'}】 [A-Z]" "the list in English alone"
