# Judges the daemon's writes and pauses in strace's record of its calls, in
# order: each publish is followed by exactly one pause, of five seconds and
# relative. Prints what is wrong and fails, or how many pauses it saw.
#
# awk -f pause-check.awk RECORD

# strace -f starts each line with the pid.
{ sub(/^[0-9]* */, "") }
!/^(write|(clock_)?nanosleep(_time64)?)\(/ { next }
/^write\(/ {
	if (writes++ != pauses) bad = bad "two writes with no pause between them\n"
	next
}
{
	pauses++
	if (pauses > writes) bad = bad "a pause with no publish before it: " $0 "\n"
	if ($0 !~ /^nanosleep\(\{tv_sec=5, tv_nsec=0\}/ &&
	    $0 !~ /^clock_nanosleep(_time64)?\(CLOCK_(REALTIME|MONOTONIC|BOOTTIME), 0, \{tv_sec=5, tv_nsec=0\}/)
		bad = bad "not a relative pause of five seconds: " $0 "\n"
}
END {
	if (bad != "") {
		printf "%s", bad
		exit 1
	}
	printf "ok: %d pauses of five seconds, one after each publish\n", pauses
}
