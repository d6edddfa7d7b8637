# shellcheck shell=bash
# Run by a caller that reads its output to the end, as adb shell and
# su -c do: the end comes as the script returns, at boot and by hand,
# while the daemon goes on.
for way in boot by_hand; do
	new_root
	($way | cat >/dev/null) &
	pipe=$!
	wait_for "the script's output to end ($way)" sh -c "! kill -0 $pipe 2>/dev/null"
	wait "$pipe" || fail "service.sh failed ($way)"
	# The daemon starts in the background, after the script may have ended.
	wait_for "the daemon to start after the script's end ($way)" running
	started || fail "the daemon never started ($way)"
	cleanup
done
