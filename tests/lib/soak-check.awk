# Reads strace's record of the daemon's calls as it runs and holds every
# write of battery/capacity to what that cycle's battery allowed: the marker
# as the daemon probed it, and the real capacity, status and current as it
# read them, fed through the rules of the sync cycle and the full-charge
# hold, latch included. Each cycle must also read just the files those rules
# need and end in one relative pause of five seconds.
#
# awk -v progress=FILE -v problems=FILE [-v want=N] [-v has_gauge=1] \
#     -f strace-record.awk -f soak-check.awk
# has_gauge says the root has bms/capacity, the gauge's own percent, which
# the daemon then reads every cycle after the source: its 0 wins, nothing
# else publishes 0, and from the second cycle in a row without a reading
# its percent is published. Beside its 100, a reading short of full has the
# status read too: Full ends the charge there, shows 100 and latches; a
# latched 100 stays while the status says Charging or Not charging; any
# other status shows the reading and releases the latch, with the marker
# too.
# Every 64 cycles it writes the count into `progress`; the first problem
# goes into `problems` at once. With want, it judges the first N cycles and
# no more, writing N into `progress` when it gets there, so that a run
# counts to exactly its target. At the end it prints one line of counts and
# fails when anything was wrong.

# Past the cycles wanted, nothing more is judged.
done { next }

function problem(text) {
	if (bad++ == 0) {
		printf "cycle %d: %s\n", cycles + 1, text > problems
		close(problems)
	}
}
function new_cycle() {
	delete text
	read_order = ""
	published = ""
	writes = 0
}
# The gauge's own line as a whole percent, 0 to 100; -1 for anything else.
function gauge_percent(g) {
	sub(/\n$/, "", g)
	if (g !~ /^[0-9]+$/ || length(g) > 4 || g + 0 > 100)
		return -1
	return g + 0
}
# The status line as read this cycle, up to its first newline.
function status_line(    status) {
	status = text[STATUS]
	sub(/\n.*$/, "", status)
	return status
}
# What the rules publish, and the reads they need, for the cycle just seen.
function judge(    line, reading, rounded, status, want, need, level, why, gauge, no_reading, short, ended) {
	line = text[source]
	need = name[source]
	gauge = -1
	if (has_gauge) {
		need = need " gauge"
		gauge = gauge_percent(text[GAUGE])
	}
	# a line with no figure in it, or a negative one (a driver's error
	# code), is no reading
	no_reading = line !~ /^[[:space:]]*[-+]?[0-9]/ || line + 0 < 0
	# a reading short of full, marker or not
	short = 0
	if (gauge == 0) {
		latched = 0
		want = "0"; why = "gauge_empty"
	} else if (no_reading) {
		if (missed && gauge > 0) {
			want = gauge ""; why = "gauge_shown"
		} else {
			want = ""
			why = line == "" ? "empty" : "error_code"
		}
	} else if (mode == "raw") {
		reading = line + 0
		rounded = reading + 50
		short = rounded <= 9999
		if (!short && !marker_absent) {
			want = "100"; why = "marker"
		} else if (!short) {
			want = "hold"
		} else {
			level = rounded < 100 ? 0 : int(rounded / 100)
			want = level ""; why = "below"
		}
	} else {
		reading = line + 0
		short = reading != 100
		if (!marker_absent) {
			want = line; why = "marker"
		} else if (!short) {
			want = "hold"
		} else {
			want = line; why = "below"
		}
	}
	missed = no_reading
	# only the gauge's own 0 says 0 where the phone has the gauge
	if (has_gauge && gauge != 0 && want != "" && want != "hold" && want + 0 == 0) {
		want = "1"; why = "near_empty"
	}
	# Short of full beside the gauge's own 100, the status says whether the
	# charge has ended there: Full ends it and latches; a latched 100 stays
	# while the charger is there. Anything else shows the reading.
	ended = 0
	if (short && gauge == 100) {
		need = need " status"
		status = status_line()
		if (status == "Full") {
			ended = 1
			latched = 1
			want = "100"; why = "ended_short"
		} else if (latched && (status == "Charging" || status == "Not charging")) {
			ended = 1
			want = "100"; why = "recharging_short"
		} else if (why == "below") {
			why = "shown_short"
		}
	}
	# Short of full, and the charge not ended, the latch goes: always from
	# capacity_raw, from real_capacity while the hold is on, and beside the
	# gauge's 100 whatever the source and the marker (unplugged, the
	# charge that latched it is over).
	if (short && !ended && (mode == "raw" || marker_absent || gauge == 100))
		latched = 0
	if (want == "hold") {
		need = need " status"
		status = status_line()
		if (latched) {
			want = "100"; why = "latched"
		} else if (status == "Full") {
			# the charger has ended the charge, whatever the current
			latched = 1
			want = "100"; why = "latching"
		} else if (status == "Charging") {
			need = need " current"
			if (text[CURRENT] != "" && text[CURRENT] + 0 >= 0) {
				latched = 1
				want = "100"; why = "latching"
			} else {
				want = "99"; why = "held"
			}
		} else {
			want = "99"; why = "held"
		}
	}
	if (read_order != need)
		problem("read" read_order " where the rules need " need)
	if (want == "" && writes != 0)
		problem("wrote " shown(published) " after " (why == "empty" ? "an empty source line" : "a line that is no reading"))
	if (want != "" && writes != 1)
		problem(writes " writes of battery/capacity, not one")
	if (want != "" && published != want)
		problem("wrote " shown(published) " where the battery allowed " shown(want) \
			" (source " shown(line) (has_gauge ? ", gauge " shown(text[GAUGE]) : "") \
			", status " shown(text[STATUS]) ", current " shown(text[CURRENT]) \
			(marker_absent ? "" : ", marker") ")")
	if (want != "")
		checked++
	kinds[why]++
}

BEGIN {
	MARKER = "/data/adb/corvelle/no_trickle"
	STATUS = "/sys/class/power_supply/battery/status"
	CURRENT = "/sys/class/power_supply/battery/current_now"
	CAPACITY = "/sys/class/power_supply/battery/capacity"
	GAUGE = "/sys/class/power_supply/bms/capacity"
	name[GAUGE] = " gauge"
	name[STATUS] = " status"
	name[CURRENT] = " current"
	name["/sys/class/power_supply/bms/capacity_raw"] = " source"
	name["/sys/class/power_supply/bms/real_capacity"] = " source"
	started = 0
}
{ sub(/^[0-9]+ +/, "") }
# A call cut short by the end of the run says nothing of the cycle: strace
# splits it in two, or gives it no result ("= ?", or "= ? ERESTARTSYS ..."
# when the kill interrupted it) when the kill came inside it.
/<unfinished \.\.\.>|resumed>|^\+\+\+ |\)[ \t]*= \?( |$)/ { next }
# The daemon starts at its execve; what ran before it in the process is not its.
/^execve\("\/corvelle", \["\/corvelle", "/ {
	source = $0
	sub(/^[^]]*", "/, "", source)
	sub(/".*$/, "", source)
	mode = source ~ /capacity_raw$/ ? "raw" : "percent"
	started = 1
	next
}
!started { next }
/^(access|faccessat2?)\(/ {
	if (index($0, "\"" MARKER "\"")) {
		in_cycle = 1
		new_cycle()
		marker_absent = result_of($0) != 0
	}
	next
}
!in_cycle { next }
/^(open|openat)\(/ {
	path = path_of($0)
	fd = result_of($0)
	if (fd >= 0)
		file[fd] = path
	else if (path != CAPACITY)
		problem("cannot open " path)
	if (path in name)
		read_order = read_order name[path]
	next
}
/^read\(/ {
	split($0, args, /[(,]/)
	if (result_of($0) < 0)
		problem("a read failed: " $0)
	text[file[args[2] + 0]] = text[file[args[2] + 0]] string_of($0)
	next
}
/^write\(/ {
	split($0, args, /[(,]/)
	if (file[args[2] + 0] == CAPACITY) {
		writes++
		published = string_of($0)
	} else
		problem("wrote elsewhere: " $0)
	next
}
/^(clock_)?nanosleep\(/ {
	if ($0 !~ /^nanosleep\(\{tv_sec=5, tv_nsec=0\}/ &&
	    $0 !~ /^clock_nanosleep\(CLOCK_[A-Z]+, 0, \{tv_sec=5, tv_nsec=0\}/)
		problem("not a relative pause of five seconds: " $0)
	judge()
	in_cycle = 0
	counted(++cycles, 64)
	next
}
END {
	printf "%d cycles, %d writes of battery/capacity checked (%d below full, %d held at 99, %d latching, %d latched, %d ended short of full, %d latched through a recharge short of full, %d short of full shown beside the gauge's 100, %d with the marker, %d at 1 near empty, %d the gauge's 0, %d the gauge's own for no reading; %d empty source lines and %d other lines that are no reading, no write)%s\n",
		cycles, checked, kinds["below"], kinds["held"], kinds["latching"], kinds["latched"], kinds["ended_short"], kinds["recharging_short"], kinds["shown_short"], kinds["marker"], kinds["near_empty"], kinds["gauge_empty"], kinds["gauge_shown"], kinds["empty"], kinds["error_code"],
		bad ? ", " bad " wrong" : ", every one as the battery allowed"
	exit bad != 0
}
