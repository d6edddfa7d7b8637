# shellcheck shell=sh
# Sourced by the root manager's installer once it has unpacked the module
# into $MODPATH; ARCH, BOOTMODE, ui_print, abort and set_perm come from it.
# Installed from the running system, it checks that this phone has the
# files corvelle needs, reading them only, and refuses a phone without them.

# The root managers install with umask 0: what this writes is 0644 all the same.
umask 022
arch=${ARCH:-$(uname -m)}
case $arch in
arm64 | aarch64) ;;
*)
	abort "! corvelle 只能安装在 64 位 ARM 设备上（本机：$arch）/ corvelle installs only on 64-bit ARM devices (this one: $arch)"
	;;
esac

MODDIR=$MODPATH
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$MODPATH/lib.sh"
battery=/sys/class/power_supply/battery
# never once this phone's figures say corvelle cannot start.
starts=

if [ "$BOOTMODE" = true ]; then
	if [ ! -e "$CORVELLE_RAW" ] && [ ! -e "$CORVELLE_PERCENT" ]; then
		abort "! 本机没有 $CORVELLE_RAW 或 $CORVELLE_PERCENT，corvelle 无法工作 / This phone has neither $CORVELLE_RAW nor $CORVELLE_PERCENT: corvelle cannot work here"
	fi
	missing=
	for file in status current_now capacity; do
		[ -e "$battery/$file" ] || missing="$missing $battery/$file"
	done
	if [ -n "$missing" ]; then
		abort "! 本机缺少电池文件：${missing# }，corvelle 无法工作 / This phone lacks the battery file(s):$missing; corvelle cannot work here"
	fi
	ui_print "- 电池文件齐全：battery/status、battery/current_now、battery/capacity"
	ui_print "- Battery files present: battery/status, battery/current_now, battery/capacity"
	# The same checks as at every boot, on the figures of this moment.
	if ! capacity_writable; then
		capacity_words read_only
		ui_print "! corvelle 不会启动：$reason_zh"
		ui_print "! corvelle will not start: $reason_en"
		starts=never
	else
		choose_source
		case $? in
		0)
			ui_print "- corvelle 将跟随 ${source##*/}：$reason_zh"
			ui_print "- corvelle will follow ${source##*/}: $reason_en"
			;;
		1)
			ui_print "! 按本机此刻的读数，corvelle 会先等待：$reason_zh；开机后每分钟重新检查，一旦分得清就启动"
			ui_print "! With this phone's figures now, corvelle would wait: $reason_en; after the boot it checks again every minute and starts as soon as it can tell"
			;;
		*)
			ui_print "! 按本机此刻的读数，corvelle 不会启动：$reason_zh"
			ui_print "! With this phone's figures now, corvelle would not start: $reason_en"
			starts=never
			;;
		esac
	fi
	# The hold waits for a current of zero or more while charging: where
	# the driver counts a current into the battery as positive, that is at
	# once.
	status=$(first_line "$CORVELLE_STATUS")
	current=$(figure_of "$CORVELLE_CURRENT") || current=0
	if [ "$status" = Charging ] && [ "$current" -gt 0 ]; then
		ui_print "! 本机充电时 current_now 为正（$current）：满电保持要等充电时电流不小于 0，所以在本机一充满就会结束，显示 100"
		ui_print "! On this phone current_now is positive while charging ($current): the full-charge hold waits for a current of zero or more while charging, so here it ends as soon as the battery is full, and shows 100"
	fi
else
	ui_print "- 从恢复模式安装：未检查本机的电池文件，重启后见模块列表中的状态"
	ui_print "- Installed from recovery: the phone's battery files were not checked; after the reboot the module list shows the state"
fi

set_perm "$MODPATH/corvelle" 0 0 0755
for script in service.sh action.sh uninstall.sh; do
	set_perm "$MODPATH/$script" 0 0 0755
done
mkdir -p "$CORVELLE_DATA"
list_words installed
set_status "$list_zh / $list_en"

if [ "$starts" = never ]; then
	ui_print "- 每次开机都会重新检查，本机读数允许时才启动 corvelle；日志：$CORVELLE_LOG"
	ui_print "- Every boot checks again, and starts corvelle only once this phone's figures allow it; its log: $CORVELLE_LOG"
else
	ui_print "- corvelle 每次开机启动，日志：$CORVELLE_LOG"
	ui_print "- corvelle starts at every boot; its log: $CORVELLE_LOG"
fi
ui_print "- 操作按钮可开关满电保持 / The action button switches the full-charge hold off and on"
