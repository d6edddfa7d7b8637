# shellcheck shell=bash
# The daemon's paths and calls that a plain fixture root cannot reach or
# see, in a fixture root of the daemon's own (root): strace makes a call
# fail, or records the calls (trace, shown when a case fails), or a mount
# namespace of the case's own makes a file read-only. A case that traces
# the daemon sets strace_pid to have it ended after the case.
# needs: daemon
root=$(make_root "$daemon")
trace=$root.trace
show_on_failure() {
	[ ! -s "$trace" ] || { echo "--- the calls:" && cat "$trace"; }
}
capacity=/sys/class/power_supply/battery/capacity
