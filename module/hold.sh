#!/system/bin/sh
# Switches the full-charge hold on or off (what each does is hold_words'
# to say); with no argument it switches to the other one. The hold is off
# while the marker exists. Says the new state, a line in each language,
# and the module list shows it; a switch that fails says so, a line in
# each language on the error output, and ends with 1.

MODDIR=${0%/*}
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODDIR/lib.sh"
# The root managers run this with umask 0: the marker and module.prop are
# 0644 all the same.
umask 022

want=${1:-}
if [ -z "$want" ]; then
	if [ -e "$CORVELLE_MARKER" ]; then want=on; else want=off; fi
fi
case $want in
on)
	rm -rf "$CORVELLE_MARKER" 2>/dev/null
	[ ! -e "$CORVELLE_MARKER" ]
	;;
off)
	mkdir -p "$CORVELLE_DATA" 2>/dev/null &&
		{ [ -f "$CORVELLE_MARKER" ] || { rm -rf "$CORVELLE_MARKER" && : >"$CORVELLE_MARKER"; }; } 2>/dev/null
	;;
*)
	usage_words hold.sh "[on|off]"
	printf '%s\n' "$usage_zh" "$usage_en" >&2
	exit 2
	;;
esac
switched=$?
if [ "$switched" -ne 0 ]; then
	hold_failed_words
	printf '%s\n' "$hold_zh" "$hold_en" >&2
	exit 1
fi
hold_state
hold_words "$hold" "$positive"
printf '%s\n' "$hold_zh" "$hold_en"
# shellcheck disable=SC2119 # the list from the state file
set_status
