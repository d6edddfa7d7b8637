# shellcheck shell=bash
# The release: the zip as root managers read it, the zip built twice from
# the same source is the same bytes, its checksum, the update manifest, and
# the changelog's version. A case that needs the phone's build is given the
# zip that module.zip built; configure, pack and dates build and read zips
# of the case's own, in work.
# needs: version
# configure DIR [OPTION...]: the phone build, configured in DIR.
configure() {
	local dir=$1
	shift
	cmake -S "$source_dir" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake" \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1
}
# pack DIR: builds the zip in a fresh DIR and prints its path.
pack() {
	configure "$1" || fail "cannot configure: $(cat "$work/configure.log")"
	cmake --build "$1" --target module >"$work/build.log" 2>&1 || fail "cannot build: $(cat "$work/build.log")"
	printf '%s\n' "$1/corvelle-$version.zip"
}
# dates ZIP: every entry's date and time, as zipinfo gives them in UTC.
dates() { TZ=UTC0 unzip -Z -T "$1" | awk '$1 ~ /^[-d]r/ { print $7 }' | sort -u; }
