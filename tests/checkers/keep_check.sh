# shellcheck shell=bash
# The keeping soak's checker on a short strace record of the guard's
# keeping (guard keep kept) in a module's root, its pause made to last a
# fifth of a second: the record as it ran, then the same with one fault
# each. Its looks through the process table are cut to their first
# entries. The gauge reads 50 and 49, then no percent ("x", an empty line)
# beside real_capacity at 48 and 47, then no percent beside real_capacity's
# 0, then 1 beside it, the gauge's own 0, and 3; battery/capacity refuses
# the writes of 4 (a folder) and takes it again; the state file goes for
# two rounds at 5 and comes back.
record_cases keep-check keeping.strace <<'TABLE'
as recorded#pass#s/x/x/#^30 rounds, 10 writes of battery/capacity checked \(5 of the gauge's percent, 1 of its 0, 2 of real_capacity's, 2 refused and made again\), 17 rounds showing the level already, 3 with no level, 2 with the state file gone, 1 looks for a copy; at most 15 calls a round, every one as the readings allowed$
a 0 beside a gauge of 1#fail#178s/write(3, "1", 1)                  = 1/write(3, "0", 1) = 1/#^round 14: wrote "0" beside a gauge that read "1\\n"$
real_capacity's 0 beside a gauge that reads no percent#fail#142a 11210  open("/sys/class/power_supply/battery/capacity", O_WRONLY|O_CREAT|O_TRUNC|O_LARGEFILE, 0666) = 3\n11210  write(3, "0", 1) = 1\n11210  close(3) = 0#^round 11: wrote "0" beside a gauge that read "x\\n"$
a write where the level shown is already the level#fail#189a 11210  open("/sys/class/power_supply/battery/capacity", O_WRONLY|O_CREAT|O_TRUNC|O_LARGEFILE, 0666) = 3\n11210  write(3, "1", 1) = 1\n11210  close(3) = 0#^round 15: wrote "1" where the level shown is already 1$
two writes in a round#fail#52p#^round 4: 2 writes of battery/capacity in one round$
a round without the state's stat#fail#55d#^round 5: 0 stats of the state file, not one$
real_capacity's figure beside the gauge's#fail#52s/write(3, "49", 2)/write(3, "51", 2)/#^round 4: wrote "51" where the level is 49 \(gauge 49, real_capacity not read\)$
real_capacity read beside the gauge's percent#fail#33a 11210  open("/sys/class/power_supply/bms/real_capacity", O_RDONLY|O_LARGEFILE) = 3\n11210  read(3, "52\\n", 7) = 3\n11210  close(3) = 0#^round 2: read real_capacity beside the gauge's percent 50$
a write made of real_capacity's 0#fail#s/read(3, "48\\n", 7)                = 3/read(3, "0\\n", 7) = 2/#^round 6: wrote "48" where the round has no level \(gauge no percent, real_capacity 0\)$
the refused write not made again#fail#270d#^round 22: did not write 4 again after the refused write of the round before$
no look for a copy where the level shown is none it wrote#fail#248,257d#^round 21: no look for a copy started by hand where the level shown is no percent, not its 3$
the state's line not read when it came back#fail#327,329d#^round 28: the state file came back or changed, and its first line was not read$
no look at the manager's marks in the third round#fail#36d#^round 3: 0 looks at the root manager's marks, where every third round has one$
a call over the budget#fail#75a 11210  close(3) = -1 EBADF (Bad file descriptor)#^round 6: 16 system calls beside the look for a copy, over the budget of 15$
a process started#fail#44i 11210  clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|CLONE_CHILD_SETTID|SIGCHLD) = 11300#^round 4: started a process: clone\(#
a pause on the wall clock#fail#0,/CLOCK_MONOTONIC/s//CLOCK_REALTIME/#^round 1: not a relative pause of five seconds on the monotonic clock: clock_nanosleep\(CLOCK_REALTIME#
an open the final kill cut short#pass#$a 11210  open("/sys/class/power_supply/bms/capacity", O_RDONLY|O_LARGEFILE) = ?#^30 rounds, 10 writes .*every one as the readings allowed$
TABLE

# A run's target: the rounds after it are not judged, and the count stops
# there, for the soak's line of figures and its progress alike.
target=4
record_cases keep-check keeping.strace <<'TABLE'
to its target#pass#s/x/x/#^4 rounds, 1 writes of battery/capacity checked .*every one as the readings allowed$
a fault past its target#pass#55d#^4 rounds, 1 writes .*every one as the readings allowed$
a fault at its target#fail#52s/write(3, "49", 2)/write(3, "48", 2)/#^round 4: wrote "48" where the level is 49
TABLE
[ "$(cat "$work/progress")" = 4 ] || fail "the checker's progress at its target of 4: $(cat "$work/progress")"
