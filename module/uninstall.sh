#!/system/bin/sh
# Run by the root manager when the module is removed: takes the log, the
# lock and the no-trickle marker with it.
rm -rf /data/adb/corvelle
