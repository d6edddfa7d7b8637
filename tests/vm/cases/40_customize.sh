# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# The module on the same attributes: the installer with the root manager's
# functions stood in for, then the boot script.
run_customize() {
	# shellcheck disable=SC2016 # the installer's script, for the shell it starts
	env ARCH=arm64 BOOTMODE=true MODPATH=$moddir sh -c '
		ui_print() { echo "$1"; }
		abort() { echo "$1"; exit 1; }
		set_perm() { chown "$2:$3" "$1" && chmod "$4" "$1"; }
		. "$MODPATH/customize.sh"' 2>&1
}
installs() {
	load bms=0
	out=$(run_customize)
	expect "customize.sh without bms: refused" "$?" 1
	case $out in
	*"! corvelle cannot serve this phone"*"! Why: this phone has no real-level file") held "customize.sh without bms: says why" ;;
	*) fail "customize.sh without bms said: $out" ;;
	esac
	load read_only_capacity=1
	out=$(run_customize)
	expect "customize.sh on a read-only capacity: refused" "$?" 1
	case $out in
	*"! Why: this phone does not let the level shown be written") held "customize.sh says why it refuses a read-only capacity" ;;
	*) fail "customize.sh did not say why: $out" ;;
	esac
	load bms_percent=0
	out=$(run_customize)
	expect "customize.sh on a good phone: installs" "$?" 0
	case $out in
	*"The battery files are present"*"corvelle will follow capacity_raw"*"Why: precise to 0.01 %"*) held "customize.sh reports the phone" ;;
	*) fail "customize.sh said: $out" ;;
	esac
	case $out in
	*"cannot be written"*) fail "customize.sh warned of a writable capacity" ;;
	*) held "customize.sh: no warning on a writable capacity" ;;
	esac
}
block "customize.sh" installs
