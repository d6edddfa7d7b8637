#!/usr/bin/env bash
# The module's WebUI page in headless Chromium, from the zip, with a
# stand-in for the root manager's bridge whose exec runs each command in a
# module fixture root under the phone's own shell, so the page reads the
# real scripts' real output. CASE is a file of tests/webui/cases/;
# screenshot draws the README's picture (tests/webui/screenshot.cjs).
#
# Usage: webui_test.sh MODULE_DIR ZIP NODE_MODULES CASE
#        webui_test.sh MODULE_DIR ZIP NODE_MODULES screenshot PNG
set -euo pipefail
module=$1
zip=$2
export NODE_PATH=$3
case=$4
shot=${5:-}

# shellcheck source=tests/lib/fixture.sh
. "$(dirname "$0")/lib/fixture.sh"

[ -f "$zip" ] || fail "no $zip: build it with cmake --build build-arm64 --target module"
chromium=${CORVELLE_CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] || fail "chromium is not installed (Debian: chromium), nor named in CORVELLE_CHROMIUM"
root=$(make_root --module "$module") || fail "cannot lay out the phone"
trap 'end_watchdog; remove_root "$root"' EXIT
# A case that hangs fails on its own, with its root removed.
trap 'fail "the case ran longer than 600 seconds"' TERM
watchdog 600
# The scripts and the page as the zip holds them; the daemon stays the
# stand-in, and the guard the one built for this machine.
unzip -qo "$zip" -x corvelle guard -d "$root/data/adb/modules/corvelle"
CORVELLE_PATIENCE=$patience CORVELLE_MODULE=$module node "$(dirname "$0")/webui/page_case.cjs" "$root" "$chromium" "$case" ${shot:+"$shot"}
