# shellcheck shell=bash
# A boot that starts nothing posts one notification that says, first, what
# the phone shows and that corvelle cannot serve it; then why, what to do,
# the figures and the level shown.
# On a phone that names its language, the title and the first line are in
# that language alone.
new_root
never_served 64
boot
wait_for "the notification" posted 1
out=$(report)
level=$(words_of level level not_written 64)
first=$(words_of notice notice)
expect_post 1 "corvelle 未启动 / corvelle did not start" "${first%%$'\n'*} / ${first#*$'\n'}
$(report_key state_zh)
$(report_key advice_zh)
$(report_key figures_zh)
${level%%$'\n'*}
日志：$log_path
$(report_key state_en)
$(report_key advice_en)
$(report_key figures_en)
${level#*$'\n'}
Log: $log_path" 2000
expect_listed
cleanup && new_root
never_served 64
echo en-GB >"$root/tmp/prop.ro.product.locale"
boot
wait_for "the notification" posted 1
[ "$(post_args 1 | sed -n 6p)" = "corvelle did not start" ] || fail "the title: $(post_args 1)"
[ "$(post_args 1 | sed -n 8p)" = "${first#*$'\n'}" ] || fail "the first line: $(post_args 1)"
list=$(words_of list list not_started)
expect_match "$(description)" "^【${list#*$'\n'}】 [A-Z]" "the list in English alone"
