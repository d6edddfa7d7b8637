# shellcheck shell=bash
# Removing the module removes its data folder, log and marker included.
new_root
mkdir -p "$root/data/adb/corvelle"
touch "$root/data/adb/corvelle/no_trickle" "$root/data/adb/corvelle/corvelle.log"
in_root "$root" "${manager_sh[@]}" /data/adb/modules/corvelle/uninstall.sh
if [ -e "$root/data/adb/corvelle" ]; then fail "/data/adb/corvelle is still there"; fi
