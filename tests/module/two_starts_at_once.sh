# shellcheck shell=bash
# service.sh twice at the same moment, the boot's and one by hand, a few
# times over: one of them starts corvelle, the other finds that start and
# says so (in the log, or in the last one, when the first start set the log
# aside after it), and never do two copies run.
new_root
said_so() { grep -q "not started again" "$root/data/adb/corvelle/corvelle.log" "$root/data/adb/corvelle/corvelle.log.old" 2>/dev/null; }
for round in 1 2 3; do
	boot &
	by_hand &
	wait
	wait_for "the daemon to start" up
	wait_for "the other start to say so" said_so
	sleep 1
	[ "$(starts)" -eq "$round" ] || fail "round $round: started $(starts) times: $(cat "$root$standin_started")"
	stop_daemon 143
	rm "$root$standin_stop"
	end_keeping
	rm -f "$root/data/adb/corvelle/corvelle.log" "$root/data/adb/corvelle/corvelle.log.old"
done
