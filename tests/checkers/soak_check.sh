# shellcheck shell=bash
# The soak's checker on a short strace record of the daemon.
# One record of two real cycles held at 99, then the same with one fault each.
record=$source_dir/tests/checkers/held_at_99.strace
check() {
	local problems=$work/problems
	rm -f "$problems"
	if ! awk -v progress=/dev/null -v problems="$problems" -f "$source_dir/tests/lib/soak-check.awk" "$1"; then
		cat "$problems" 2>/dev/null
		return 1
	fi
}
while IFS='#' read -r name want sed message; do
	sed -e "$sed" "$record" >"$work/record"
	judged "$name" "$want" "$message" check "$work/record"
done <<'TABLE'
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
