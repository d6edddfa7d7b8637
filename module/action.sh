#!/system/bin/sh
# The root manager's action button: switches the full-charge hold off and
# on, then lays out the report, from read_report, as the WebUI page does:
# one language a line, Chinese first, so that each line fits a phone's
# screen. While the marker exists the hold is off and full shows 100 at
# once. Apart from the marker, the state in the module list and a state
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

# both ZH EN: a line in each language, when there is one.
both() {
	[ -z "$1" ] || printf '%s\n' "$1" "$2"
}

sh "$MODDIR/hold.sh" || exit
read_report
put_right 2>/dev/null || true
both "$state_zh" "$state_en"
both "$choice_zh" "$choice_en"
both "$waiting_zh" "$waiting_en"
both "$figures_zh" "$figures_en"
both "$advice_zh" "$advice_en"
both "$level_zh" "$level_en"
both "$hold_note_zh" "$hold_note_en"
both "$real_zh" "$real_en"
both "$shown_zh" "$shown_en"
both "$battery_zh" "$battery_en"
both "$current_zh" "$current_en"
log_words
[ ! -s "$CORVELLE_LOG" ] || both "$log_zh" "$log_en"
