# shellcheck shell=bash
# The module list's description, state, hold note and fixed text, in every
# state, fits the root managers' cards, laid out in Chromium with Android's
# own fonts: KernelSU's (4 lines at 14 px in a 284 px box: a 360 dp
# phone) and Magisk's (5 lines at 12 px in 296 px), in each language the
# list may show.
# node_modules holds puppeteer-core (the phone's build installs it);
# Chromium is CORVELLE_CHROMIUM, or else chromium; it leaves nothing in
# HOME.
# needs: node_modules
export NODE_PATH=$node_modules
new_root
states='installed|
running raw|state=running\nsource=/sys/class/power_supply/bms/capacity_raw
running percent|state=running\nsource=/sys/class/power_supply/bms/real_capacity
stopped kept|state=stopped\nlevel_after=kept
stopped not written|state=stopped\nlevel_after=not_written
stopped frozen|state=stopped\nlevel_after=frozen
stopped unknown|state=stopped
copy by hand|state=stopped\nlevel_after=kept\ncopy=4711
waiting for the driver|state=waiting\nfound=no_files - -
waiting for a reading|state=waiting\nfound=raw_error - -
not started|state=not_started'
texts=$root/tmp/cards
: >"$texts"
for locale in zh-CN en-US ''; do
	if [ -n "$locale" ]; then echo "$locale" >"$root/tmp/prop.persist.sys.locale"; else rm -f "$root/tmp/prop.persist.sys.locale"; fi
	for note in none off positive; do
		rm -f "$root/data/adb/corvelle/no_trickle" "$root/data/adb/corvelle/charging_current_positive"
		case $note in
		off) : >"$root/data/adb/corvelle/no_trickle" ;;
		positive) : >"$root/data/adb/corvelle/charging_current_positive" ;;
		esac
		while IFS='|' read -r name lines; do
			if [ -n "$lines" ]; then printf '%b\n' "$lines" >"$root/data/adb/corvelle/state"; else rm -f "$root/data/adb/corvelle/state"; fi
			printf '%s|%s\n' "$name, ${locale:-no locale}, hold note $note" "$(with_lib list_text)" >>"$texts"
		done <<<"$states"
	done
done
chromium=${CORVELLE_CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] || fail "chromium is not installed (Debian: chromium), nor named in CORVELLE_CHROMIUM"
# Chromium, and dconf under it, keep nothing in HOME: an empty one stays empty.
mkdir "$work/home"
out=$(HOME=$work/home node "$source_dir/tests/webui/cards.cjs" "$chromium" <"$texts") || fail "$out"
[ -z "$(ls -A "$work/home")" ] || fail "left in HOME: $(cd "$work/home" && find . -mindepth 1 | head -n 5)"
