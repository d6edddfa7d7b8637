# shellcheck shell=bash
# tools/check's check of the docs, on a copy of the tree: as it is it
# passes; a doc naming a file, a tool's option, a step of tools/test, a test
# or a link that does not exist, or quoting a figure the measurements page
# does not have, fails, and says which.
tree=$work/tree
mkdir "$tree"
(cd "$source_dir" && cp -r README.md CONTRIBUTING.md docs src tests tools module cmake "$tree/")
judged "the docs as they are" pass '^$' "$source_dir/tools/check-docs" "$tree"
cp "$tree/docs/testing.md" "$work/testing.md"
while IFS='#' read -r name text message; do
	cp "$work/testing.md" "$tree/docs/testing.md"
	printf '\n%s\n' "$text" >>"$tree/docs/testing.md"
	judged "$name" fail "$message" "$source_dir/tools/check-docs" "$tree"
done <<'TABLE'
a file#`tests/module/no_such_case.sh`#^docs/testing.md: no tests/module/no_such_case.sh$
a tool's option#`tools/vm-test --verdict`#^docs/testing.md: tools/vm-test has no --verdict$
a step of tools/test#`tools/test --step kernels`#^docs/testing.md: tools/test has no step kernels$
a module case#`module.no_such_case`#^docs/testing.md: no test module.no_such_case$
a page case#`webui.*.no_such_case`#^docs/testing.md: no test webui\.\*\.no_such_case$
a judge#`checker.no_such_judge`#^docs/testing.md: no test checker.no_such_judge$
a link#[the pictures](no_such_page.md)#^docs/testing.md: a link to no_such_page.md, which is not there$
a figure not measured#The daemon costs 12345 µs a cycle.#^docs/testing.md: 12345 µs is not on docs/measurements.md$
TABLE
# The measurements page's markers, one broken each: tools/measurements-page
# would not know where a figure ends.
cp "$work/testing.md" "$tree/docs/testing.md"
cp "$tree/docs/measurements.md" "$work/measurements.md"
while IFS='#' read -r name sed message; do
	sed -e "$sed" "$work/measurements.md" >"$tree/docs/measurements.md"
	! cmp -s "$work/measurements.md" "$tree/docs/measurements.md" || fail "$name: nothing changed"
	judged "$name" fail "$message" "$source_dir/tools/check-docs" "$tree"
done <<'TABLE'
a figure without its end#s|<!--musl.startup-->2<!--/-->|<!--musl.startup-->2|#^docs/measurements.md: line [0-9]+: a marker without its <!--/-->$
a table without its end#/^<!--\/-->$/d#^docs/measurements.md: line [0-9]+: a table marker inside the one of line [0-9]+$
an end with no table#0,/^<!--[a-z.]*-->$/{/^<!--[a-z.]*-->$/d}#^docs/measurements.md: line [0-9]+: a <!--/--> with no table marker$
TABLE
