# shellcheck shell=bash
# tools/timestamps --max on input with a silence of two seconds (less the
# time the tool takes to start): a limit in whole seconds or with decimals,
# above it or below; a limit that is not a number refused.
speak() { echo first && sleep 2 && echo second; }
stamped() { speak | "$source_dir/tools/timestamps" "$@" >/dev/null; }
while IFS='#' read -r name want max message; do
	judged "$name" "$want" "$message" stamped --max "$max"
done <<'TABLE'
a limit with decimals above the silence#pass#7.5#the longest silence [0-9]\.[0-9] s, after: first$
whole seconds above the silence#pass#8#the longest silence [0-9]\.[0-9] s, after: first$
a limit with decimals below the silence#fail#0.25#^tools/timestamps: longer than 0.25 s$
whole seconds below the silence#fail#0#^tools/timestamps: longer than 0 s$
two decimal marks#fail#1.2.3#^tools/timestamps: unknown argument: --max 1\.2\.3$
TABLE
