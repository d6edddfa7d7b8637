# shellcheck shell=bash
# The hold's note, that a switch takes effect once corvelle runs, in the
# report and on the action button in every state where it does not run:
# installed, stopped, waiting for a reading; none while it runs, nor on a
# phone it refuses, where it never will.
note_zh="corvelle 没有运行：开关在它运行后生效"
note_en="corvelle is not running: the switch takes effect once it runs"
# noted STATE yes|no: the report is in STATE, and the note is there or not,
# in the report and among the action button's lines.
noted() {
	local action
	out=$(report)
	expect_keys "state=$1"
	action=$(on_phone action.sh)
	if [ "$2" = yes ]; then
		expect_keys "hold_note_zh=$note_zh" "hold_note_en=$note_en"
		grep -qxF "$note_en" <<<"$action" || fail "$1: the action button lacks the note: $action"
		grep -qxF "$note_zh" <<<"$action" || fail "$1: the action button lacks the note in Chinese: $action"
	else
		expect_keys hold_note_zh= hold_note_en=
		grep -qF "$note_en" <<<"$action" && fail "$1: the action button has the note: $action"
	fi
	return 0
}
new_root
noted not_started yes
boot
wait_for "the daemon to start" up
noted running no
stop_daemon 2
# The runner records a stop in steps: wait for the last.
wait_for "the list to show the state" listed_now
noted stopped yes

new_root
rm "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" raw=-2147483648
boot
wait_for "the list to say it waits" description_has "【等待"
noted waiting yes

new_root
never_served
boot
wait_for "the list to say it does not start" description_has "【未启动"
noted not_started no
