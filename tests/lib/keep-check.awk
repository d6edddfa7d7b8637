# Reads strace's record of the guard's keeping (guard keep kept) as it runs
# and holds every round, from one pause to the next, to what its own reads
# allowed: the level is the gauge's whole percent (bms/capacity) whenever it
# reads as one, its 0 included; else real_capacity's, read only then, whose
# 0 beside a gauge file that is there but reads no percent is no level at
# all; where the gauge gives none, no level either. A round writes that
# level into battery/capacity in one write, only when the level shown
# differs, and never a 0 the gauge did not read that round; a write refused
# is made again in the next round that still shows another level. Each
# round starts with the state file's stat, reads its first line only when
# it came back or changed size (and in the first round), looks at one of the
# root manager's marks every third round, looks through the process table
# only where the level shown is none it wrote and it has not looked at it
# yet, starts no process and ends in one relative pause of five seconds on
# the monotonic clock; its calls, that look apart, stay within 12, and 3
# more for each read the round needs beyond the gauge's (real_capacity's,
# the state's line), and 1 for each line it prints to the module.
#
# awk -v progress=FILE -v problems=FILE [-v want=N] \
#     -f strace-record.awk -f keep-check.awk
# Every 16 rounds it writes the count into `progress`; the first problem
# goes into `problems` at once. With want, it judges the first N rounds and
# no more, writing N into `progress` when it gets there. At the end it
# prints one line of counts and fails when anything was wrong.

# Past the rounds wanted, nothing more is judged.
done { next }

function problem(text) {
	if (bad++ == 0) {
		printf "round %d: %s\n", rounds + 1, text > problems
		close(problems)
	}
}
# A line as a whole percent, 0 to 100; UNREAD for anything else.
function percent_of(g) {
	if (g !~ /^[0-9]+\n?$/)
		return UNREAD
	sub(/\n$/, "", g)
	if (length(g) > 4 || g + 0 > 100)
		return UNREAD
	return g + 0
}
# A file's figure as the round read it: NO_FILE where its open found none,
# UNREAD where it is there but gave no percent.
function figure(path) {
	if (!(path in opened))
		return NOT_READ
	if (opened[path] == "missing")
		return NO_FILE
	if (opened[path] != "ok" || (path in failed))
		return UNREAD
	return percent_of(text[path])
}
function described(f) {
	if (f == NOT_READ) return "not read"
	if (f == NO_FILE) return "no file"
	if (f == UNREAD) return "no percent"
	return f ""
}
function new_round() {
	delete opened
	delete text
	delete failed
	delete reads
	calls = scan_calls = stats = state_present = accesses = events = 0
	write_opens = writes = write_refused = 0
	written = ""
	scanned = in_scan = 0
	in_round = 1
}
function judge(    showing, gauge, real, level, must_write, budget, need_scan, why) {
	# the level shown: a file missing or giving no percent shows none
	showing = figure(CAPACITY)
	if (showing == NO_FILE)
		showing = UNREAD
	gauge = figure(GAUGE)
	real = figure(REAL)
	if (stats != 1)
		problem(stats " stats of the state file, not one")
	# its first line when it came back, changed, or was never read
	if (stats == 1 && state_present) {
		if ((rounds == 0 || !was_present || state_size != last_size) && !(STATE in opened))
			problem("the state file came back or changed, and its first line was not read")
		if (rounds > 0 && was_present && state_size == last_size && (STATE in opened))
			problem("read the state file's line though its stat showed no change")
	} else if (STATE in opened)
		problem("read the state file's line though its stat found none")
	if (stats == 1) {
		was_present = state_present
		last_size = state_size
	}
	if (!state_present)
		kinds["state_gone"]++
	if (reads[CAPACITY] != 1)
		problem("read the level shown " (reads[CAPACITY] + 0) " times, not once")
	if (reads[GAUGE] != 1)
		problem("read the gauge " (reads[GAUGE] + 0) " times, not once")
	# real_capacity only where the gauge gives no percent
	if (gauge >= 0 && (REAL in opened))
		problem("read real_capacity beside the gauge's percent " gauge)
	if (gauge < 0 && gauge != NOT_READ && reads[REAL] != 1)
		problem("read real_capacity " (reads[REAL] + 0) " times where the gauge gave no percent, not once")
	if (gauge >= 0)
		level = gauge
	else if (real < 0 || (real == 0 && gauge == UNREAD))
		level = NONE
	else
		level = real
	# one of the root manager's marks, every third round
	why = (rounds + 1) % 3 == 0 ? 1 : 0
	if (accesses != why)
		problem(accesses " looks at the root manager's marks, where every third round has one")
	# the process table, where the level shown is one the guard did not
	# write and has not looked at yet
	need_scan = expected != NONE && showing != expected && showing != looked
	if (scanned && !need_scan)
		problem("looked through the process table where the level shown " described(showing) " is its own")
	if (need_scan && !scanned)
		problem("no look for a copy started by hand where the level shown is " described(showing) ", not its " expected)
	if (scanned) {
		looked = showing
		kinds["scanned"]++
	}
	if (write_opens > 1 || writes > 1)
		problem((writes > write_opens ? writes : write_opens) " writes of battery/capacity in one round")
	if (writes == 1 && written == "0" && gauge != 0 && gauge != NO_FILE)
		problem("wrote \"0\" beside a gauge that read " shown(text[GAUGE]))
	must_write = level != NONE && level != showing
	if (!must_write && write_opens > 0) {
		if (level == NONE)
			problem("wrote " shown(written) " where the round has no level (gauge " described(gauge) ", real_capacity " described(real) ")")
		else
			problem("wrote " shown(written) " where the level shown is already " level)
	}
	if (must_write && write_opens == 0) {
		if (refused_before)
			problem("did not write " level " again after the refused write of the round before")
		else
			problem("did not write " level " where the level shown is " described(showing))
	}
	if (must_write && write_opens == 1 && !write_refused && written != level "")
		problem("wrote " shown(written) " where the level is " level " (gauge " described(gauge) ", real_capacity " described(real) ")")
	if (must_write && write_opens == 1 && write_refused && writes == 1 && written != level "")
		problem("wrote " shown(written) " where the level is " level)
	refused_before = must_write && write_opens == 1 && write_refused
	if (level != NONE && (level == showing || (must_write && write_opens == 1 && !write_refused)))
		expected = level
	budget = 12 + ((REAL in opened) ? 3 : 0) + ((STATE in opened) ? 3 : 0) + events
	if (calls > budget)
		problem(calls " system calls beside the look for a copy, over the budget of " budget)
	if (calls > most)
		most = calls
	if (must_write && write_opens == 1) {
		checked++
		if (write_refused)
			kinds["refused"]++
		else if (level == 0)
			kinds["gauge_zero"]++
		else if (gauge < 0)
			kinds["real"]++
		else
			kinds["gauge"]++
	} else if (level == NONE)
		kinds["no_level"]++
	else
		kinds["shown"]++
}

BEGIN {
	STATE = "/data/adb/corvelle/state"
	CAPACITY = "/sys/class/power_supply/battery/capacity"
	GAUGE = "/sys/class/power_supply/bms/capacity"
	REAL = "/sys/class/power_supply/bms/real_capacity"
	MODULE = "/data/adb/modules/corvelle/"
	NONE = -1
	UNREAD = -1
	NO_FILE = -2
	NOT_READ = -3
	expected = NONE
	looked = -4
}
{ sub(/^[0-9]+ +/, "") }
# A call cut short by the end of the run says nothing of the round.
/<unfinished \.\.\.>|resumed>|^\+\+\+ |^--- |\)[ \t]*= \?( |$)/ { next }
# The guard starts at its execve; what ran before it in the process is not its.
/^execve\("[^"]*\/guard", \["[^"]*", "keep"/ {
	started = 1
	next
}
!started { next }
/^(clone|clone3|fork|vfork|execve|execveat)\(/ {
	problem("started a process: " $0)
	next
}
# The start-up, a look for a copy included, ends at the first round's
# first file.
!in_round && !rounds && index($0, "\"" STATE "\"") == 0 && index($0, "\"/sys/class/power_supply/") == 0 { next }
!in_round { new_round() }
# The look for a copy: from the process table's open to its close.
in_scan {
	scan_calls++
	if ($0 ~ /^close\(/ && $0 ~ "^close\\(" scan_fd "\\)")
		in_scan = 0
	next
}
# (the guard's own pid, which the look leaves out, first)
/^getpid\(/ {
	scan_calls++
	next
}
/^(open|openat)\(/ && index($0, "\"/proc\"") {
	scanned = 1
	in_scan = 1
	scan_fd = result_of($0)
	scan_calls++
	if (scan_fd < 0)
		in_scan = 0
	next
}
{ calls++ }
/^(stat|stat64|lstat|newfstatat|fstatat64|statx)\(/ && index($0, "\"" STATE "\"") {
	stats++
	state_present = result_of($0) == 0
	state_size = $0
	sub(/^.*st_size=/, "", state_size)
	sub(/[^0-9].*$/, "", state_size)
	next
}
/^(access|faccessat2?)\(/ {
	if (index($0, "\"" MODULE "remove\"") || index($0, "\"" MODULE "disable\""))
		accesses++
	else
		problem("looked at " path_of($0))
	next
}
/^(open|openat)\(/ {
	path = path_of($0)
	fd = result_of($0)
	if (path == CAPACITY && $0 ~ /O_WRONLY/) {
		write_opens++
		if (fd < 0)
			write_refused = 1
		else
			file[fd] = "write"
		next
	}
	if (path != STATE && path != CAPACITY && path != GAUGE && path != REAL) {
		problem("opened " path)
		next
	}
	reads[path]++
	if (fd >= 0) {
		opened[path] = "ok"
		file[fd] = path
	} else
		opened[path] = $0 ~ /= -1 ENOENT/ ? "missing" : "failed"
	next
}
# A read that finds the end of a line with no newline is the fixture's: a
# file there holds what the guard wrote, with none, where sysfs gives the
# attribute's line and its newline in one read. It is not counted.
/^read\(/ {
	split($0, args, /[(,]/)
	path = file[args[2] + 0]
	if (result_of($0) < 0)
		failed[path] = 1
	else if (result_of($0) == 0 && text[path] != "" && text[path] !~ /\n$/)
		calls--
	else
		text[path] = text[path] string_of($0)
	next
}
# A line to the module (kept FILE, state_gone, ...).
/^write\(1, / {
	events++
	next
}
/^write\(/ {
	split($0, args, /[(,]/)
	if (file[args[2] + 0] != "write") {
		problem("wrote elsewhere: " $0)
		next
	}
	writes++
	written = string_of($0)
	if (result_of($0) != length(written))
		write_refused = 1
	next
}
/^close\(/ {
	split($0, args, /[()]/)
	delete file[args[2] + 0]
	next
}
/^clock_nanosleep\(/ {
	if ($0 !~ /^clock_nanosleep\(CLOCK_MONOTONIC, 0, \{tv_sec=5, tv_nsec=0\}/)
		problem("not a relative pause of five seconds on the monotonic clock: " $0)
	judge()
	in_round = 0
	counted(++rounds, 16)
	next
}
{ problem("a call no round makes: " $0) }
END {
	printf "%d rounds, %d writes of battery/capacity checked (%d of the gauge's percent, %d of its 0, %d of real_capacity's, %d refused and made again), %d rounds showing the level already, %d with no level, %d with the state file gone, %d looks for a copy; at most %d calls a round%s\n",
		rounds, checked, kinds["gauge"], kinds["gauge_zero"], kinds["real"], kinds["refused"], kinds["shown"], kinds["no_level"], kinds["state_gone"], kinds["scanned"], most,
		bad ? ", " bad " wrong" : ", every one as the readings allowed"
	exit bad != 0
}
