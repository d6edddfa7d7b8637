# What the soak's checkers take from a line of strace's record, loaded
# before either of them (awk -f strace-record.awk -f soak-check.awk).

# The string argument of a call as the program handed it over, with the
# escapes strace uses for the few bytes the soak's files hold; empty for a
# call that has none (a read that failed).
function string_of(call,    s) {
	s = call
	if (index(s, "\"") == 0)
		return ""
	sub(/^[^"]*"/, "", s)
	sub(/"(\.\.\.)?, [0-9]+\)[ \t]*= .*$/, "", s)
	gsub(/\\n/, "\n", s)
	gsub(/\\t/, "\t", s)
	gsub(/\\"/, "\"", s)
	gsub(/\\\\/, "\\", s)
	return s
}
# A text as a message shows it: quoted, its newlines as \n.
function shown(s) {
	gsub(/\n/, "\\n", s)
	return "\"" s "\""
}
# A call's first path.
function path_of(call,    s) {
	s = call
	sub(/^[^"]*"/, "", s)
	sub(/".*$/, "", s)
	return s
}
# A call's result; -1 for none.
function result_of(call,    r) {
	if (!match(call, /\)[ \t]*= -?[0-9]+/))
		return -1
	r = substr(call, RSTART, RLENGTH)
	sub(/^.*= /, "", r)
	return r + 0
}

# counted(N, EVERY): the Nth cycle or round is judged: the count goes into
# `progress` every EVERY of them and at the run's target (want), which
# ends the judging (done).
function counted(n, every) {
	if (n % every == 0 || n == want) {
		printf "%d\n", n > progress
		close(progress)
	}
	if (n == want)
		done = 1
}
