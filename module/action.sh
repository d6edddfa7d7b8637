#!/system/bin/sh
# The root manager's action button: switches the full-charge hold off and
# on. While the marker exists the hold is off and full shows 100 at once.

MARKER=/data/adb/corvelle/no_trickle

mkdir -p /data/adb/corvelle
if [ -e "$MARKER" ]; then
	rm -rf "$MARKER"
	echo "满电保持已开启：充满前显示 99 / Full-charge hold on: 99 until charging has finished"
else
	: >"$MARKER"
	echo "满电保持已关闭：充满即显示 100 / Full-charge hold off: 100 as soon as the battery reads full"
fi
