# shellcheck shell=sh
# Sourced by the root manager's installer once it has unpacked the module
# into $MODPATH; ARCH, ui_print, abort and set_perm come from it.

arch=${ARCH:-$(uname -m)}
case $arch in
arm64 | aarch64) ;;
*)
	abort "! corvelle 只能安装在 64 位 ARM 设备上（本机：$arch）/ corvelle installs only on 64-bit ARM devices (this one: $arch)"
	;;
esac

set_perm "$MODPATH/corvelle" 0 0 0755
for script in service.sh action.sh uninstall.sh; do
	set_perm "$MODPATH/$script" 0 0 0755
done
mkdir -p /data/adb/corvelle

ui_print "- corvelle starts at every boot; its log: /data/adb/corvelle/corvelle.log"
ui_print "- The action button switches the full-charge hold off and on"
