# shellcheck shell=bash
# Minutes of a battery draining once corvelle has stopped, with a person's
# doings in between, and the level shown sampled every half second: never
# 0 while the gauge reads more, never behind the gauge for more than three
# rounds, and nothing written while a copy started by hand runs. Between
# the gauge's steps, one a round: battery/capacity refusing the write for
# two rounds, the gauge failing its read every other round beside a
# real_capacity of 0, the module's data folder removed, a copy started by
# hand and ended, and service.sh run by hand, which waits.
new_root
capacity=$root/sys/class/power_supply/battery/capacity
kept_after_a_stop gauge=30 percent=30 raw=3000
rm "$root$standin_stop"
# The level the rules allow now, as the case sets the gauge ("-": a copy
# started by hand writes, and the module nothing), and each sample of it
# beside the level shown ("?" while battery/capacity cannot be read).
expected=$work/expected samples=$work/samples
echo 30 >"$expected"
sample() {
	local want shown
	while [ -d "$root/sys" ]; do
		hundredths_up
		want=$(<"$expected")
		{ shown=$(<"$capacity"); } 2>/dev/null || shown="?"
		printf '%s %s %s\n' "$hundredths" "$want" "${shown:-?}"
		sleep 0.5
	done >>"$samples"
}
# It ends with the root, however the case ends.
sample &
sampler=$!
# gauge_at LEVEL [EXPECTED]: the gauge reads LEVEL for a round, and the
# rules allow EXPECTED (LEVEL unless given).
gauge_at() {
	# The rules allow it first: a sample between the two must not take the
	# keeping's new figure for one the gauge does not say.
	echo "${2:-$1}" >"$expected"
	set_battery "$root" "gauge=$1"
	sleep 5
}

for level in 29 28 27; do gauge_at "$level"; done
# battery/capacity refuses the write for two rounds (a read-only attribute
# refuses the open): the keeping tries again, and catches up.
rm "$capacity" && mkdir "$capacity"
gauge_at 26
gauge_at 25
rmdir "$capacity" && echo 40 >"$capacity"
gauge_at 24
# The gauge fails every other read while real_capacity says 0: its 0 is
# no 0, and the level stays at the gauge's last.
set_battery "$root" percent=0
for level in 23 22 21; do
	gauge_at "$level"
	gauge_at x "$level"
done
gauge_at 20
# The data folder removed under the keeping: it goes on, and the state is
# written again.
rm -rf "$root/data/adb/corvelle"
gauge_at 19
gauge_at 18
wait_for "the state to be written again" grep -qx state=stopped "$root/data/adb/corvelle/state"
# A copy started by hand writes its own figure: the module writes nothing
# while it runs, then follows the gauge again within a round.
copy_by_hand
echo - >"$expected"
echo 77 >"$capacity"
wait_for "the keeping to see the copy" grep -Eqx 'copy=[1-9][0-9]*' "$root/data/adb/corvelle/state"
gauge_at 17 -
gauge_at 16 -
echo 16 >"$expected"
echo 0 >"$root$standin_stop"
wait_for "the copy to end" eval '! running'
rm "$root$standin_stop"
gauge_at 15
# service.sh by hand on figures that cannot tell (an error code, no
# real_capacity): it waits, and the keeping goes on to the gauge's 0.
rm "$root/sys/class/power_supply/bms/real_capacity"
set_battery "$root" raw=-10700
by_hand
wait_for "the second run to wait" description_has "【等待"
for level in 9 5 2 1 0; do gauge_at "$level"; done
gauge_at 0
kill "$sampler"
# The boot's start and the copy's: no third.
started_times 3 && fail "the module started corvelle on an error code"

# The judgement of every sample: each level the rules allow is shown
# within three rounds of the gauge's reaching it (or of the write being
# allowed again), and nothing else says 0.
problems=$(awk '
	function problem(text) { if (!bad++) print text }
	$2 != last { since = $1; last = $2; reached = 0 }
	$2 == "-" { if ($3 != "77" && $3 != "?") problem("wrote " $3 " beside the copy at " $1); next }
	$3 == "?" { since = $1; next }
	$3 == "0" && $2 != "0" { problem("0 shown while the gauge reads " $2 " at " $1) }
	$3 == $2 { reached = 1 }
	!reached && $1 - since > 1600 { problem("the gauge'"'"'s " $2 " not shown within three rounds, but " $3 ", at " $1); reached = 1 }
	END { if (NR < 100) problem("only " NR " samples") }' "$samples")
[ -z "$problems" ] || fail "$problems"
