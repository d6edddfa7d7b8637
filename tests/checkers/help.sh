# shellcheck shell=bash
# Every tool's --help and -h from a folder below the tree's top, as a
# newcomer in docs/ types it: the tool's usage, and status 0, though most
# tools change to the top before they look at their arguments.
cd "$source_dir/docs" || fail "no docs/ in $source_dir"
for tool in "$source_dir"/tools/*; do
	[ -f "$tool" ] || continue
	name=${tool##*/}
	for option in --help -h; do
		judged "../tools/$name $option from docs/" pass "^Usage: (COMMAND 2>&1 \\| )?tools/$name( |$)" "../tools/$name" "$option"
	done
done
