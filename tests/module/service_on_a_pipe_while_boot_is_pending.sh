# shellcheck shell=bash
# The wait for the boot to complete happens in the background: the
# script still returns at once, at boot and by hand, and posts once the
# boot completes.
asked_for_the_boot() { [ "$(cat "$root/tmp/getprop.count" 2>/dev/null || echo 0)" -ge "$1" ]; }
for way in boot by_hand; do
	new_root
	never_served
	echo 0 >"$root/tmp/boot_completed"
	($way | cat >/dev/null) &
	pipe=$!
	wait_for "the script's output to end ($way)" sh -c "! kill -0 $pipe 2>/dev/null"
	wait "$pipe" || fail "service.sh failed ($way)"
	expect_state "^【未启动"
	# The notifier has asked twice whether the boot completed, and waits.
	wait_for "the notifier to ask again ($way)" asked_for_the_boot 2
	posted 1 && fail "posted before the boot completed ($way)"
	echo 1 >"$root/tmp/boot_completed"
	wait_for "the notification once the boot completed ($way)" posted 1
	cleanup
done
