# shellcheck shell=bash
# What the tools here do alike, sourced by each of them: the usage, from the
# tool's own header, for --help and for an argument it does not know; and
# the end of everything a run started, when a person interrupts it.
#
#   usage_of TOOL              the tool's "# Usage:" lines, as they stand
#   no_such_option TOOL ARG    --help: the usage, and the tool ends with 0;
#                              anything else: refused, and it ends with 2
#   no_arguments TOOL ARG...   the same for a tool that takes none
#   end_session SID            every process of session SID ended
#   pictures_digest            the digest of what the page's pictures show:
#                              the words file and the page's sources

# usage_of TOOL: the lines from "# Usage:" to the end of its comment block.
usage_of() {
	sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$1"
}

no_such_option() {
	case $2 in
	-h | --help)
		usage_of "$1"
		exit 0
		;;
	esac
	{
		echo "tools/${1##*/}: unknown argument: $2"
		usage_of "$1"
	} >&2
	exit 2
}

no_arguments() {
	[ $# -le 1 ] || no_such_option "$1" "$2"
}

# end_session SID: TERM to every process of the session, then KILL to any
# left after three seconds. A step run with setsid is its own session,
# with whatever it started: its tests, their daemons and namespace holders.
end_session() {
	local tries=0
	pkill -TERM -s "$1" 2>/dev/null || return 0
	while pgrep -s "$1" >/dev/null 2>&1 && [ $tries -lt 30 ]; do
		sleep 0.1
		tries=$((tries + 1))
	done
	pkill -KILL -s "$1" 2>/dev/null || true
}

# pictures_digest: what docs/webui-pictures.sha256 records of the sources
# the pictures were drawn from; a picture older than these is redrawn.
pictures_digest() {
	cat module/words.sh module/webroot/src/* | sha256sum | cut -d ' ' -f 1
}
