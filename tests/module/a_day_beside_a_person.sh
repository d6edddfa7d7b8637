# shellcheck shell=bash
# Minutes of a draining battery with the real corvelle in the module, and a
# person's commands in between, the level shown sampled every half second:
# service.sh run by hand while it runs, two of them at once, an update
# copied over the running module, corvelle ended by a TERM, service.sh by
# hand starting it again, a refused write, and two starts at once again.
# Every sample is judged: never 0 while the gauge reads more, never behind
# the gauge for more than three rounds, and never two corvelles at once.
# needs: daemon
new_root
dir=$root/data/adb/modules/corvelle
power=$root/sys/class/power_supply
capacity=$power/battery/capacity
cp "$daemon" "$dir/corvelle"
rm "$power/bms/capacity_raw"
set_battery "$root" status=Discharging current=-300000 percent=60 gauge=60 shown=60
expected=$work/expected samples=$work/samples
echo 60 >"$expected"
# corvelles: how many processes of the root run corvelle, with one process
# started a sample (pgrep) and the shell's own tests for the rest, so that
# a busy machine still samples often.
corvelles() {
	local pid
	corvelles=0
	for pid in $(pgrep -x corvelle); do
		[ "/proc/$pid/root" -ef "$root" ] && corvelles=$((corvelles + 1))
	done
	return 0
}
sample() {
	local want shown
	while [ -d "$root/sys" ]; do
		hundredths_up
		want=$(<"$expected")
		{ shown=$(<"$capacity"); } 2>/dev/null || shown="?"
		corvelles
		printf '%s %s %s %s\n' "$hundredths" "$want" "${shown:-?}" "$corvelles"
		sleep 0.5
	done >>"$samples"
}
# gauge_at LEVEL: the gauge and real_capacity read LEVEL for a round.
# The rules allow LEVEL first: a sample between the two must not take the
# keeping's new figure for one the gauge does not say.
gauge_at() {
	echo "$1" >"$expected"
	set_battery "$root" "percent=$1" "gauge=$1"
	sleep 5
}
runs() { grep -qx state=running <<<"$(state_file)" && corvelles && [ "$corvelles" = 1 ]; }
kept() { grep -qx level_after=kept <<<"$(state_file)"; }

boot
wait_for "corvelle to run" runs
sample &
sampler=$!
for level in 59 58; do gauge_at "$level"; done
# service.sh by hand while it runs, then two at once: no second corvelle.
by_hand
wait_for "the run by hand to find it running" log_has "already running"
by_hand &
by_hand
wait "$!"
gauge_at 57
# An update copied over the running module: the new files replace the old
# by a rename, and the running corvelle is still the module's.
for file in corvelle guard; do
	cp "$dir/$file" "$dir/$file.new" && mv -f "$dir/$file.new" "$dir/$file"
done
for script in "$source_dir"/module/*.sh; do
	cp "$script" "$dir/${script##*/}.new" && mv -f "$dir/${script##*/}.new" "$dir/${script##*/}"
done
by_hand
gauge_at 56
# Ended as pkill ends it: the guard gives the gauge's level back and keeps
# it in step.
kill -TERM "$(sed -n 's/^pid=//p' <<<"$(state_file)")"
wait_for "the level to be kept" kept
for level in 55 54; do gauge_at "$level"; done
# service.sh by hand starts it again, and the keeping gives way to it.
by_hand
wait_for "corvelle to run again" runs
for level in 53 52; do gauge_at "$level"; done
# battery/capacity refusing the write for two rounds (a read-only
# attribute refuses the open): corvelle ends on it, and the keeping writes
# again once the file takes writes.
rm "$capacity" && mkdir "$capacity"
gauge_at 51
gauge_at 50
rmdir "$capacity" && echo 50 >"$capacity"
wait_for "the level to be kept" kept
for level in 49 48; do gauge_at "$level"; done
# Two starts at once by hand: one corvelle.
by_hand &
by_hand
wait "$!"
wait_for "corvelle to run again" runs
for level in 5 2 1 0; do gauge_at "$level"; done
gauge_at 0
kill "$sampler"

# Every sample: each level is shown within three rounds of the gauge's
# reaching it (or of the write being allowed again), nothing else says 0,
# and never two corvelles.
problems=$(awk '
	function problem(text) { if (!bad++) print text }
	$4 > 1 { problem($4 " corvelles at " $1) }
	$2 != last { since = $1; last = $2; reached = 0 }
	$3 == "?" { since = $1; next }
	$3 == "0" && $2 != "0" { problem("0 shown while the gauge reads " $2 " at " $1) }
	$3 == $2 { reached = 1 }
	!reached && $1 - since > 1600 { problem("the gauge'"'"'s " $2 " not shown within three rounds, but " $3 ", at " $1); reached = 1 }
	END { if (NR < 30) problem("only " NR " samples") }' "$samples")
[ -z "$problems" ] || fail "$problems"
