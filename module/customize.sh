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

# refuse ZH EN: says that corvelle cannot serve this phone and why (ZH and
# EN, with the figures behind it where there are any), and ends the
# install.
refuse() {
	say ! refused
	[ -z "${figures_zh:-}" ] || say ! figures "$figures_zh" "$figures_en"
	install_words why "$1" "$2"
	ui_print "! $install_zh"
	abort "! $install_en"
}

arch=${ARCH:-$(uname -m)}
case $arch in
arm64 | aarch64) ;;
*)
	install_words not_arm64 "$arch"
	ui_print "! $install_zh"
	abort "! $install_en"
	;;
esac

set_perm "$MODPATH/corvelle" 0 0 0755
set_perm "$MODPATH/guard" 0 0 0755
for script in service.sh action.sh uninstall.sh; do
	set_perm "$MODPATH/$script" 0 0 0755
done
# The guard looks at the phone's files here and at every boot, and keeps
# the level once corvelle stops: a phone that cannot run it (no exec rights
# where the module lies, another machine) is refused. Run with no command
# it only says how it is used.
case $("$MODPATH/guard" 2>&1) in
"usage: guard "*) ;;
*)
	install_words no_guard
	refuse "$install_zh" "$install_en"
	;;
esac

battery=/sys/class/power_supply/battery
if [ "$BOOTMODE" = true ]; then
	missing_zh='' missing_en=''
	for file in status current_now capacity; do
		[ -e "$battery/$file" ] || missing_zh="${missing_zh:+$missing_zh、}battery/$file" missing_en="${missing_en:+$missing_en, }battery/$file"
	done
	if [ -n "$missing_zh" ]; then
		install_words lacks "$missing_zh" "$missing_en"
		refuse "$install_zh" "$install_en"
	fi
	say - files_present
	# The same checks as at every boot, on the figures of this moment; a
	# phone that no file can serve is refused, with the figures behind it.
	choose_source
	verdict=$?
	if [ "$verdict" = 2 ]; then
		refuse "$reason_zh" "$reason_en"
	elif [ "$verdict" = 0 ]; then
		say - follows "$source"
		say - why "$reason_zh" "$reason_en"
	else
		say ! would_wait
		say ! why "$reason_zh" "$reason_en"
		say ! looks_again
	fi
	# The hold waits for a current of zero or more while charging: where
	# the driver counts a current into the battery as positive, that is at
	# once. The module remembers it, for the list and the report.
	status=$(first_line "$CORVELLE_STATUS")
	current=$(figure_of "$CORVELLE_CURRENT") || current=0
	mkdir -p "$CORVELLE_DATA"
	# Only a charging current seen the other way round clears it.
	if [ "$status" = Charging ] && [ "$current" -gt 0 ]; then
		say ! positive "$current"
		say ! positive_why
		: >"$CORVELLE_POSITIVE"
	elif [ "$status" = Charging ] && [ "$current" -lt 0 ]; then
		rm -f "$CORVELLE_POSITIVE"
	fi
else
	say - from_recovery
	say - list_says
fi

mkdir -p "$CORVELLE_DATA"
set_status installed
say - starts
say - action
