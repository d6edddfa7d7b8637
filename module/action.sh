#!/system/bin/sh
# The root manager's action button: switches the full-charge hold off and
# on, then lays out the report, from read_report, as the WebUI page does:
# one language a line, Chinese first, so that each line fits a phone's
# screen. Apart from the marker, the state in the module list and a state
# it finds no longer true (put_right), it only reads.
#
# A press switches the hold whether or not corvelle runs: the marker is
# what the next start of corvelle follows too, so it can be set before a
# reboot; while corvelle does not run, the press says that it takes effect
# once corvelle runs.

# shellcheck disable=SC2154 # read_report and words.sh set what it lays out
MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"

sh "$MODDIR/hold.sh" || exit
read_report
put_right 2>/dev/null || true
# The report's sentences, in its one order, a line in each language: but
# the title, which is a notification's, and the hold's, which hold.sh has
# just said.
for name in $CORVELLE_SENTENCES; do
	case $name in headline | hold) continue ;; esac
	eval "zh=\$${name}_zh en=\$${name}_en"
	[ -z "$zh" ] || printf '%s\n' "$zh" "$en"
done
