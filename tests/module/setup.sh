# shellcheck shell=bash
# The module's cases: its scripts chrooted in a fixture root laid out like
# the phone (new_root), with the stand-in daemon standin and the module's
# guard, guard, built for this machine, under busybox sh
# or, with CORVELLE_ROOT_SHELL=android, Android's own userland, in the
# vocabulary of tests/lib/harness.sh. A case that needs the phone's build
# is given node_modules, the page's node modules, where that build is; one
# that puts the real corvelle in the module is given daemon, built for this
# machine.
# needs: standin guard
module=$source_dir/module
export CORVELLE_STANDIN=$standin CORVELLE_GUARD=$guard
# shellcheck source=tests/lib/harness.sh
. "$source_dir/tests/lib/harness.sh"
