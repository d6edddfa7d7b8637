# shellcheck shell=bash
# The soak's checker on short strace records of the daemon: each record of
# real cycles as it ran, then the same with one fault each. With a target
# (the soak's want), the checker judges that many cycles and no more.
# Two cycles held at 99, on a phone without the gauge's own percent.
has_gauge=
record_cases soak-check held_at_99.strace <<'TABLE'
as recorded#pass#s/x/x/#^2 cycles, 2 writes of battery/capacity checked .*every one as the battery allowed$
a newline after 99#fail#0,/write(3, "99", 2)/s//write(3, "99\\n", 3)/#^cycle 1: wrote "99\\n" where the battery allowed "99" \(source "9962\\n"
98 for 99#fail#s/write(3, "99", 2)/write(3, "98", 2)/#^cycle 1: wrote "98" where the battery allowed "99"
two writes#fail#0,/write(3, "99", 2)/{/write(3, "99", 2)/p}#^cycle 1: 2 writes of battery/capacity, not one$
a pause of four seconds#fail#0,/tv_sec=5/s//tv_sec=4/#^cycle 1: not a relative pause of five seconds: nanosleep\(\{tv_sec=4
the current not read#fail#/current_now", O_RDONLY/,/close(3)/d#^cycle 1: read source status where the rules need +source status current$
the source not opened#fail#0,/capacity_raw", O_RDONLY|O_LARGEFILE) = 3/s//capacity_raw", O_RDONLY|O_LARGEFILE) = -1 ENOENT (No such file or directory)/#^cycle 1: cannot open /sys/class/power_supply/bms/capacity_raw$
a latch on an empty current line#fail#0,/read(3, "-400000\\n", 19)          = 8/s//read(3, "", 19) = 0/;0,/write(3, "99", 2)                 = 2/s//write(3, "100", 3) = 3/#^cycle 1: wrote "100" where the battery allowed "99" \(source "9962\\n", status "Charging\\n", current ""\)$
a write after an empty source line#fail#8s/.*/3387  read(3, "", 5) = 0/;10,15d#^cycle 1: wrote "99" after an empty source line$
a pause half a second long#fail#0,/tv_sec=5, tv_nsec=0/s//tv_sec=5, tv_nsec=500000000/#^cycle 1: not a relative pause of five seconds: nanosleep\(\{tv_sec=5, tv_nsec=500000000
an open the final kill cut short#pass#$a 3387  open("/sys/class/power_supply/bms/capacity_raw", O_RDONLY|O_LARGEFILE) = ? ERESTARTSYS (To be restarted if SA_RESTART is set)#^2 cycles, 2 writes .*every one as the battery allowed$
an open killed inside#pass#$a 3387  open("/sys/class/power_supply/bms/capacity_raw", O_RDONLY|O_LARGEFILE) = ?#^2 cycles, 2 writes .*every one as the battery allowed$
TABLE

# A run's target: the cycles after it are not judged, and the count stops
# there, for the soak's line of figures and its progress alike.
target=1
record_cases soak-check held_at_99.strace <<'TABLE'
to its target#pass#s/x/x/#^1 cycles, 1 writes of battery/capacity checked .*every one as the battery allowed$
a fault past its target#pass#34s/write(3, "99", 2)/write(3, "98", 2)/#^1 cycles, 1 writes of battery/capacity checked .*every one as the battery allowed$
a fault at its target#fail#18s/write(3, "99", 2)/write(3, "98", 2)/#^cycle 1: wrote "98" where the battery allowed "99"
TABLE
[ "$(cat "$work/progress")" = 1 ] || fail "the checker's progress at its target of 1: $(cat "$work/progress")"
target=

# Beside a gauge at 1 %: 1 for a figure that rounds to 0; a reading that
# stays bad keeps the level one cycle, then shows the gauge's own.
has_gauge=1
record_cases soak-check near_empty.strace <<'TABLE'
as recorded#pass#s/x/x/#^3 cycles, 2 writes of battery/capacity checked .*1 at 1 near empty, 0 the gauge's 0, 1 the gauge's own for no reading.*every one as the battery allowed$
a 0 beside a gauge at 1#fail#s/write(3, "1", 1)/write(3, "0", 1)/#^cycle 1: wrote "0" where the battery allowed "1" \(source "49\\n", gauge "1\\n"
the gauge's own at the first bad reading#fail#25a 4100  open("/sys/class/power_supply/battery/capacity", O_WRONLY) = 3\n4100  write(3, "6", 1) = 1#^cycle 2: wrote "6" after a line that is no reading$
frozen on the second bad reading#fail#/write(3, "5", 1)/d#^cycle 3: 0 writes of battery/capacity, not one$
the gauge not read#fail#11,13d#^cycle 1: read source where the rules need +source gauge$
an empty gauge line, no 0 of its own#pass#24s/read(3, "6\\n", 4)                 = 2/read(3, "\\n", 4) = 1/#^3 cycles, 2 writes of battery/capacity checked .*every one as the battery allowed$
TABLE

# The end of a charge short of full, beside the gauge's own 100: capacity_raw
# stuck at 98.87 while the status goes Charging (with fast-charge smoothing
# at 99.20), Full, Not charging, a maintenance Charging and Full again with
# the current out of the battery; unplugged; Charging at 0 µA; the gauge
# leaving 100; Full at a full reading with the current out; the gauge
# leaving 100 while latched, and back; Full and unplugged with the marker.
record_cases soak-check end_of_charge.strace <<'TABLE'
as recorded#pass#s/x/x/#^14 cycles, 14 writes of battery/capacity checked \(2 below full, 0 held at 99, 1 latching, 0 latched, 3 ended short of full, 2 latched through a recharge short of full, 6 short of full shown beside the gauge's 100, 0 with the marker, .*every one as the battery allowed$
the reading under Full#fail#49s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 3: wrote "99" where the battery allowed "100" \(source "9887\\n", gauge "100\\n", status "Full\\n", current ""\)$
the gauge's 100 alone while charging#fail#19s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 1: wrote "100" where the battery allowed "99" \(source "9887\\n", gauge "100\\n", status "Charging\\n", current ""\)$
100 for fast-charge smoothing#fail#34s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 2: wrote "100" where the battery allowed "99" \(source "9920\\n", gauge "100\\n", status "Charging\\n"
the latch lost under Not charging#fail#64s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 4: wrote "99" where the battery allowed "100" \(source "9887\\n", gauge "100\\n", status "Not charging\\n"
the latch lost in a maintenance recharge#fail#79s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 5: wrote "99" where the battery allowed "100" \(source "9880\\n", gauge "100\\n", status "Charging\\n"
the reading under Full with the current out#fail#94s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 6: wrote "99" where the battery allowed "100" \(source "9870\\n", gauge "100\\n", status "Full\\n"
100 kept unplugged#fail#109s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 7: wrote "100" where the battery allowed "99" \(source "9860\\n", gauge "100\\n", status "Discharging\\n"
a latch from the current short of full#fail#124s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 8: wrote "100" where the battery allowed "99" \(source "9860\\n", gauge "100\\n", status "Charging\\n"
the status read where the gauge is not 100#fail#133a 24050  open("/sys/class/power_supply/battery/status", O_RDONLY|O_LARGEFILE) = 3\n24050  read(3, "Discharging\\n", 19) = 12\n24050  close(3) = 0#^cycle 9: read source gauge status where the rules need +source gauge$
99 at full under Full with the current out#fail#151s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 10: wrote "99" where the battery allowed "100" \(source "10000", gauge "100\\n", status "Full\\n", current ""\)$
the current asked under Full#fail#148a 24050  open("/sys/class/power_supply/battery/current_now", O_RDONLY|O_LARGEFILE) = 3\n24050  read(3, "-50000\\n", 19) = 7\n24050  close(3) = 0#^cycle 10: read source gauge status current where the rules need +source gauge status$
the latch kept once the gauge left 100#fail#178s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 12: wrote "100" where the battery allowed "99" \(source "9887\\n", gauge "100\\n", status "Charging\\n"
the status not read beside the gauge's 100#fail#14,16d#^cycle 1: read source gauge where the rules need +source gauge status$
the reading under Full with the marker#fail#193s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 13: wrote "99" where the battery allowed "100" \(source "9887\\n", gauge "100\\n", status "Full\\n", current "", marker\)$
100 kept unplugged with the marker#fail#208s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 14: wrote "100" where the battery allowed "99" \(source "9887\\n", gauge "100\\n", status "Discharging\\n", current "", marker\)$
TABLE

# real_capacity stuck at 98 beside the gauge's 100 (full latched short of
# it): Charging, Full, unplugged; Full and unplugged with the marker, which
# releases the latch beside the gauge's 100 as it does without, so that the
# full reading after it, the marker gone and current still flowing in, is
# held at 99; unplugged at 99, and full again with the current at zero,
# latched.
record_cases soak-check end_of_charge_real_capacity.strace <<'TABLE'
as recorded#pass#s/x/x/#^8 cycles, 8 writes of battery/capacity checked \(0 below full, 1 held at 99, 1 latching, 0 latched, 2 ended short of full, 0 latched through a recharge short of full, 3 short of full shown beside the gauge's 100, 1 with the marker, .*every one as the battery allowed$
the reading under Full#fail#34s/write(3, "100", 3)/write(3, "98\\n", 3)/#^cycle 2: wrote "98\\n" where the battery allowed "100" \(source "98\\n", gauge "100\\n", status "Full\\n", current ""\)$
the gauge's 100 alone while charging#fail#19s/write(3, "98\\n", 3)/write(3, "100", 3)/#^cycle 1: wrote "100" where the battery allowed "98\\n" \(source "98\\n", gauge "100\\n", status "Charging\\n"
100 kept unplugged#fail#49s/write(3, "98\\n", 3)/write(3, "100", 3)/#^cycle 3: wrote "100" where the battery allowed "98\\n" \(source "98\\n", gauge "100\\n", status "Discharging\\n"
the latch kept unplugged with the marker#fail#97s/write(3, "99", 2)/write(3, "100", 3)/#^cycle 6: wrote "100" where the battery allowed "99" \(source "100", gauge "100\\n", status "Charging\\n", current "-400000\\n"\)$
100 kept unplugged at 99#fail#112s/write(3, "99\\n", 3)/write(3, "100", 3)/#^cycle 7: wrote "100" where the battery allowed "99\\n" \(source "99\\n", gauge "100\\n", status "Discharging\\n"
the current's zero not latching#fail#130s/write(3, "100", 3)/write(3, "99", 2)/#^cycle 8: wrote "99" where the battery allowed "100" \(source "100", gauge "100\\n", status "Charging\\n", current "0\\n"\)$
TABLE
