# shellcheck shell=bash
# A boot that starts nothing posts one notification that says why and what
# the level shown is.
new_root
never_served 64
boot
wait_for "the notification" posted 1
out=$(report)
level=$(words_of level level not_written 64)
expect_post 1 "corvelle 未启动 / corvelle not started" "$(report_key state_zh)。${level%%$'\n'*}。日志：$log_path
$(report_key state_en). ${level#*$'\n'}. Log: $log_path" 2000
expect_listed
