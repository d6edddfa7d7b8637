# shellcheck shell=dash
# shellcheck disable=SC2086,SC2154 # init.sh's paths, fixed and without spaces
# What a negative write would have done on each variant: why none is made.
negative_writes() {
	stop_keeping
	for want in "0 50" "1 70" "2 0" "3 -1"; do
		load write_mode="${want% *}"
		echo 70 >$power/battery/capacity
		echo -1 >$power/battery/capacity
		expect "variant ${want% *}: a -1 written reads" "$(shown)" "${want#* }"
	done
}
block "negative writes" negative_writes
