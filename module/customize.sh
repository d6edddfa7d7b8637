# shellcheck shell=sh
# Sourced by the root manager's installer once it has unpacked the module
# into $MODPATH; ARCH, BOOTMODE, ui_print, abort and set_perm come from it.
# Installed from the running system, it checks that this phone has the
# files corvelle needs, reading them only, and refuses a phone that no
# file of its can ever serve, leaving nothing installed. Each line it
# prints holds one language, Chinese first.

# The root managers install with umask 0: what this writes is 0644 all the same.
umask 022
MODDIR=$MODPATH
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODPATH/lib.sh"

# say MARK EVENT ARG...: install_words' lines, each behind MARK ("-" or "!").
say() {
	mark=$1
	shift
	install_words "$@"
	ui_print "$mark $install_zh"
	ui_print "$mark $install_en"
}

# refuse EVENT ARG...: says why, in both languages, and ends the install.
refuse() {
	install_words "$@"
	ui_print "! $install_zh"
	abort "! $install_en"
}

arch=${ARCH:-$(uname -m)}
case $arch in
arm64 | aarch64) ;;
*) refuse not_arm64 "$arch" ;;
esac

battery=/sys/class/power_supply/battery
if [ "$BOOTMODE" = true ]; then
	missing=
	for file in status current_now capacity; do
		[ -e "$battery/$file" ] || missing="$missing battery/$file"
	done
	[ -z "$missing" ] || refuse lacks "${missing# }"
	say - files_present
	# The same checks as at every boot, on the figures of this moment; a
	# phone that no file can serve is refused, with the figures behind it.
	if ! capacity_writable; then
		capacity_words read_only
		verdict=2
	else
		choose_source
		verdict=$?
	fi
	if [ "$verdict" = 2 ]; then
		[ -z "$figures_zh" ] || ui_print "! $figures_zh"
		[ -z "$figures_en" ] || ui_print "! $figures_en"
		refuse refused "$reason_zh" "$reason_en"
	elif [ "$verdict" = 0 ]; then
		say - follows "$source" "$reason_zh" "$reason_en"
	else
		say ! would_wait "$reason_zh" "$reason_en"
		say ! looks_again
	fi
	# The hold waits for a current of zero or more while charging: where
	# the driver counts a current into the battery as positive, that is at
	# once. The module remembers it, for the list and the report.
	status=$(first_line "$CORVELLE_STATUS")
	current=$(figure_of "$CORVELLE_CURRENT") || current=0
	mkdir -p "$CORVELLE_DATA"
	if [ "$status" = Charging ] && [ "$current" -gt 0 ]; then
		say ! positive "$current"
		say ! positive_why
		: >"$CORVELLE_POSITIVE"
	else
		rm -f "$CORVELLE_POSITIVE"
	fi
else
	say - from_recovery
	say - list_says
fi

set_perm "$MODPATH/corvelle" 0 0 0755
for script in service.sh action.sh uninstall.sh; do
	set_perm "$MODPATH/$script" 0 0 0755
done
mkdir -p "$CORVELLE_DATA"
set_status installed
say - starts
say - action
