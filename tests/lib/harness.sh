# shellcheck shell=bash
# The harness of the module's cases, tests/module/*.sh: the vocabulary
# they are written in, over the phone's fixture library (fixture.sh, which
# lays out the root, the stand-in daemon and the platform's stand-ins).
# Sourced by tests/module/setup.sh, which sets module (the module's source
# folder) first, before each case, and by the page's test through bash.
# Defines names and functions only.
#
#   new_root, cleanup          a phone with the module in $root; its end
#   boot, by_hand, on_phone    service.sh as the root manager or a person
#                              runs it; any of the module's scripts
#   copy_by_hand               the daemon started by a person, not the module
#   kept_once_the_copy_ends SHOWN GAUGE
#                              nothing written beside the copy, then the gauge
#   never_served               a phone that no file can ever serve
#   with_lib SCRIPT ARG...     a script of the phone's shell over lib.sh
#   install ARCH BOOTMODE      customize.sh as the installer runs it
#   up, running, started       the stand-in runs and the list says so; it
#                              runs; it was started
#   stop_daemon STATUS [LINE]  the stand-in prints LINE and ends with STATUS
#   kept_after_a_stop, shown_is
#                              a run that stopped, the level kept; what it reads
#   end_keeping                the level kept after a stop is kept no longer
#   expect_state, expect_listed, expect_post, expect_su_call, expect_keys
#                              the judgements, beside fixture.sh's fail,
#                              wait_for and expect_match
#   log, description, listed, chosen, words_of, state_file, posts,
#   post_args, report, report_key  what the phone holds and shows
# Single-quoted texts here and in the cases are scripts for the fixture
# root's shells, or texts that must stay as they are, backslashes and all.
# shellcheck disable=SC2016,SC1003,SC2034 # the names are the cases'

# shellcheck source=tests/lib/fixture.sh
. "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# A failing case shows the module's log after its message.
show_on_failure() {
	if [ -n "${root:-}" ]; then
		echo "--- log:"
		cat "$root/data/adb/corvelle/corvelle.log" 2>/dev/null || true
	fi
}

root=
# new_root: a phone with the module, in $root, removed when the test ends.
new_root() {
	# A case that lays out a phone anew leaves nothing of the last one.
	[ -z "${root:-}" ] || cleanup
	root=$(make_root --module "$module") || fail "cannot lay out the phone"
}
# cleanup: ends what runs in the root and removes it.
cleanup() {
	remove_root "$root"
	root=
}

log() { cat "$root/data/adb/corvelle/corvelle.log" 2>/dev/null || true; }
prop_file() { printf '%s\n' "$root/data/adb/modules/corvelle/module.prop"; }
description() { sed -n 's/^description=//p' "$(prop_file)"; }
# The fixed description, as the list shows it on a phone that names no
# language: both.
fixed=$(sh -c '. "$1/words.sh" && about_words && printf "%s %s\n" "$about_zh" "$about_en"' sh "$module")
# expect_state REGEX: the description is the state shown, then the fixed text.
expect_state() {
	local shown
	shown=$(description)
	case $shown in
	*" $fixed") ;;
	*) fail "the fixed description is gone: $shown" ;;
	esac
	expect_match "${shown% "$fixed"}" "$1" "the state shown"
}
# stop_daemon STATUS [LINE]: the stand-in prints LINE and ends with STATUS,
# and the module logs and lists the stop. stop_at_start STATUS [LINE]: so
# does the daemon of a boot, at once: well within its first cycle, as one
# ends whose first write is refused (3, 4), however slow the machine.
stop_at_start() { at_start=yes stop_daemon "$@"; }
stop_daemon() {
	printf '%s' "${2:-}" >"$root$standin_message"
	echo "$1" >"$root$standin_stop"
	[ -z "${at_start:-}" ] || boot
	wait_for "the end to be logged" log_has "stopped"
	wait_for "the state to say so" description_has "已停止"
}
# kept_after_a_stop READING...: a boot on the battery as set_battery sets
# it with READINGs, whose corvelle runs and then stops (status 2), so that
# the module keeps the level from then on. shown_is LEVEL: battery/capacity
# reads LEVEL.
kept_after_a_stop() {
	set_battery "$root" "$@"
	boot
	wait_for "the daemon to start" up
	stop_daemon 2
}
shown_is() { [ "$(cat "$root/sys/class/power_supply/battery/capacity")" = "$1" ]; }
# end_keeping: the level that the module keeps at the gauge's after a stop
# is kept no longer, as when corvelle starts again; for a case that sets
# battery/capacity itself before the next boot.
end_keeping() {
	grep -q '^level_after=kept' <<<"$(state_file)" || return 0
	printf 'state=ended\n' >"$root/data/adb/corvelle/state"
	wait_for "the keeping to end" log_has "no longer keeping the phone's own level"
}
# install ARCH BOOTMODE [MACHINE]: customize.sh as the root manager's
# installer runs it, with stand-ins for what it provides (and for what
# uname -m says, when MACHINE is given: the manager's busybox answers it
# with the kernel's own); its output, and it fails as the install does.
install() {
	local installer='ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		MODPATH=/data/adb/modules/corvelle
		. /data/adb/modules/corvelle/customize.sh'
	[ -z "${3:-}" ] || installer="uname() { echo $3; }
		$installer"
	in_root "$root" /bin/env ARCH="$1" BOOTMODE="$2" "${manager_sh[@]}" -c "$installer" 2>&1
}
description_has() { grep -q -- "$1" <<<"$(description)"; }

log_has() { grep -Eq -- "$1" <<<"$(log)"; }
started() { [ -s "$root$standin_started" ]; }
starts() { wc -l <"$root$standin_started" 2>/dev/null || echo 0; }
started_times() { [ "$(starts)" -ge "$1" ]; }
# boot: service.sh as the root manager runs it at boot; by_hand: as a
# person runs it with su -c, under the phone's own shell.
boot() { in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/service.sh; }
by_hand() { in_root "$root" "$phone_sh" /data/adb/modules/corvelle/service.sh; }
# on_phone SCRIPT ARG...: one of the module's scripts under the phone's shell.
on_phone() {
	local script=$1
	shift
	in_root "$root" "$phone_sh" "/data/adb/modules/corvelle/$script" "$@"
}
running() { [ -e "$root$standin_running" ]; }
# copy_by_hand: the module's executable started by a person, on
# real_capacity, in the background, as it runs till the root is removed.
copy_by_hand() {
	start_in_root "$root" /data/adb/modules/corvelle/corvelle /sys/class/power_supply/bms/real_capacity
	wait_for "the copy started by hand" running
}
# kept_once_the_copy_ends SHOWN GAUGE: with the copy's SHOWN in
# battery/capacity, the gauge moves to GAUGE; two rounds of the guard write
# nothing beside the copy; once it ends, the guard says so and follows the
# gauge within a round.
kept_once_the_copy_ends() {
	set_battery "$root" "gauge=$2"
	sleep 11
	shown_is "$1" || fail "the guard wrote $(cat "$root/sys/class/power_supply/battery/capacity") beside the copy"
	echo 0 >"$root$standin_stop"
	wait_for "the guard to say the copy ended" log_has "has ended: the module keeps the level again"
	wait_for "battery/capacity to follow the gauge again" shown_is "$2"
}
state_file() { cat "$root/data/adb/corvelle/state" 2>/dev/null || true; }
# never_served [SHOWN]: a phone no file can ever serve, as a boot finds it:
# capacity_raw on the 0-255 scale of a gauge at SHOWN % (64 unless given),
# and no real_capacity.
never_served() {
	local shown=${1:-64}
	rm -f "$root/sys/class/power_supply/bms/real_capacity"
	set_battery "$root" "raw=$((shown * 255 / 100))" "shown=$shown"
}
# up: the stand-in runs, and the module has said so.
up() { running && description_has "【运行中"; }

stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} '
when='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
# columns TEXT: how many columns TEXT takes on a screen, a Chinese
# character (three bytes of UTF-8) two, without a locale to ask; a
# character of two bytes counts one and a half, never less than it takes.
columns() {
	local bytes chars
	bytes=$(printf '%s' "$1" | LC_ALL=C wc -c)
	chars=$(printf '%s' "$1" | LC_ALL=C tr -d '\200-\277' | LC_ALL=C wc -c)
	echo $(((bytes + chars + 1) / 2))
}
# with_lib SCRIPT [ARG...]: SCRIPT under the phone's shell in the root,
# after the module's lib.sh (and so words.sh); ARG... are its $1 and on.
with_lib() {
	local script=$1
	shift
	in_root "$root" "$phone_sh" -c "MODDIR=/data/adb/modules/corvelle && . \$MODDIR/lib.sh && $script" sh "$@"
}
# listed: the module list's description as the module words the state
# file now (list_text); expect_listed [NOTE [alone]]: the list shows that,
# with NOTE (the hold's) after the state, then the fixed text, or nothing
# more with alone. The words are the golden case's.
listed() { with_lib 'list_text'; }
listed_now() { [ "$(description)" = "$(listed)" ]; }
expect_listed() {
	local shown want
	# The runner records a stop in steps (the state, then what became of
	# the level), rewriting the list after each: wait for the last.
	wait_for "the list to show the state" listed_now
	want=$(listed)
	shown=$(description)
	[ "$shown" = "$want" ] || fail "the list shows: $shown
not: $want"
	case ${2:-}:$shown in
	alone:*"】${1:-}") ;;
	:*"】${1:-}"*" $fixed") ;;
	*) fail "the list does not show ${1:-the fixed text} after the state: $shown" ;;
	esac
}
# The list's note while the hold is off, in both languages, as words.sh has it.
hold_off_note=$(sh -c '. "$1/words.sh" && list_note_words off && printf "【%s / %s】\n" "$list_note_zh" "$list_note_en"' sh "$module")
# chosen: choose_source's reason now, its Chinese, then its English.
chosen() {
	with_lib '{ choose_source; printf "%s\n%s\n" "$reason_zh" "$reason_en"; }'
}
# words_of FACT NAME ARG...: words.sh's FACT_words ARG... as the phone
# words it: NAME_zh, then NAME_en, a line each.
words_of() {
	with_lib 'fact=$1 name=$2 && shift 2 &&
		"${fact}_words" "$@" && eval "printf \"%s\\n%s\\n\" \"\$${name}_zh\" \"\$${name}_en\""' "$@"
}

# What the phone was asked to show. posts: how many times cmd was called.
posts() { cat "$root/tmp/cmd.count" 2>/dev/null || echo 0; }
posted() { [ "$(posts)" -ge "${1:-1}" ]; }
# post_args N: cmd's arguments in call N, one a line (they hold no NUL).
post_args() { tr '\0' '\n' <"$root/tmp/cmd.$1.args"; }
# expect_post N TITLE TEXT UID: call N posted TEXT under TITLE and the fixed tag, as UID.
expect_post() {
	local args=()
	mapfile -d '' args <"$root/tmp/cmd.$1.args"
	local expected=(notification post -S bigtext -t "$2" corvelle "$3")
	if [ "${args[*]@Q}" != "${expected[*]@Q}" ]; then
		fail "post $1 was: ${args[*]@Q}
expected: ${expected[*]@Q}"
	fi
	[ "$(cat "$root/tmp/cmd.$1.uid")" = "$4" ] || fail "post $1 ran as $(cat "$root/tmp/cmd.$1.uid"), not $4"
}
# The command string su is given is always this one; the texts go on its input.
su_command='IFS= read -r title; text=$(cat); exec /system/bin/cmd notification post -S bigtext -t "$title" corvelle "$text"'
expect_su_call() {
	[ "$(cat "$root/tmp/su.$1.args")" = "-lp
2000
-c
$su_command" ] || fail "su call $1 was: $(cat "$root/tmp/su.$1.args")"
}
stopped_title=$(sh -c '. "$1/words.sh" && headline_words stopped && printf "%s / %s\n" "$headline_zh" "$headline_en"' sh "$module")
log_path=/data/adb/corvelle/corvelle.log

# The report, as the page and the action button read it: report runs
# report.sh; report_key NAME is $out's value for NAME; expect_keys
# KEY=VALUE... holds $out to exactly one line of each, with that value,
# and to no line at all for a KEY= with none, as the report leaves out
# what has no value.
report() { on_phone report.sh; }
# shellcheck disable=SC2154 # out is the case's
report_key() { printf '%s\n' "$out" | sed -n "s/^$1=//p"; }
expect_keys() {
	local pair lines
	for pair in "$@"; do
		lines=$(printf '%s\n' "$out" | grep -c "^${pair%%=*}=") || true
		if [ -z "${pair#*=}" ]; then
			[ "$lines" -eq 0 ] || fail "a ${pair%%=*} line in: $out"
			continue
		fi
		[ "$lines" -eq 1 ] || fail "not one ${pair%%=*} line in: $out"
		[ "$(report_key "${pair%%=*}")" = "${pair#*=}" ] ||
			fail "${pair%%=*} is '$(report_key "${pair%%=*}")', not '${pair#*=}', in: $out"
	done
}
