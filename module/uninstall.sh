#!/system/bin/sh
# Run by the root manager when the module is removed: takes the state, the
# log and the no-trickle marker with it.
rm -rf /data/adb/corvelle
