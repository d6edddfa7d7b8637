# shellcheck shell=bash
# tools/picture-check on a CSV and an SVG that differ from what the
# daemon and the data give.
# The committed data replayed through the built daemon passes; one level
# changed in the data, or one byte of the picture, fails.
# needs: daemon
cp "$source_dir/docs/hold.csv" "$source_dir/docs/hold.svg" "$work/"
picture() { "$source_dir/tools/picture-check" "$daemon" "$1" "$2"; }
judged "the committed data" pass 'hold.svg is what .*hold.csv draws' \
	picture "$work/hold.csv" "$work/hold.svg"
# The first held 99 of the hold-on run, said to be 100.
awk -F, -v OFS=, '!done && $1 == "on" && $6 == 99 && $3 >= 9950 { $6 = 100; done = 1 } 1' \
	"$work/hold.csv" >"$work/wrong.csv"
! cmp -s "$work/hold.csv" "$work/wrong.csv" || fail "no held 99 in the data to change"
judged "a level the daemon does not give" fail 'the hold on no longer gives the committed levels' \
	picture "$work/wrong.csv" "$work/hold.svg"
# The marker's run is replayed too: its first 100 at full, said to be 99.
awk -F, -v OFS=, '!done && $1 == "off" && $6 == 100 { $6 = 99; done = 1 } 1' \
	"$work/hold.csv" >"$work/wrong-off.csv"
! cmp -s "$work/hold.csv" "$work/wrong-off.csv" || fail "no 100 in the marker's run to change"
judged "a level the daemon does not give with the marker" fail 'the hold off no longer gives the committed levels' \
	picture "$work/wrong-off.csv" "$work/hold.svg"
# The same level with a picture drawn from it: the replay alone must catch it.
"$source_dir/tools/picture-draw" "$work/wrong.csv" "$work/wrong-drawn.svg" >/dev/null
judged "a level the daemon does not give, drawn" fail 'the hold on no longer gives the committed levels' \
	picture "$work/wrong.csv" "$work/wrong-drawn.svg"
sed '0,/rgb(192,  57,  43)/s//rgb(192,  57,  44)/' "$work/hold.svg" >"$work/wrong.svg"
! cmp -s "$work/hold.svg" "$work/wrong.svg" || fail "no line colour in the picture to change"
judged "a picture the data does not draw" fail 'wrong.svg is not what .* draws' \
	picture "$work/hold.csv" "$work/wrong.svg"
