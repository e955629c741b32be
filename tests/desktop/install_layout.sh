#!/usr/bin/env bash
# What `cmake --install` puts where: exactly the files of installed_files.txt, programs that
# run from their installed place, and icons of the pixel size their folder promises.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
prefix=$(install_into "$work/root")

installed_files() { (cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }
check "installed files (<) differ from installed_files.txt (>)" \
    diff <(installed_files) <(LC_ALL=C sort "$here/installed_files.txt")

# A PNG's width and height are the two big-endian words after its 16-byte header.
png_size() {
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}
size_matches_folder() {
    local folder
    folder=$(basename "$(dirname "$(dirname "$1")")")
    [ "$(png_size "$1")" = "$folder" ] || { echo "the picture is $(png_size "$1")"; return 1; }
}
for icon in "$prefix"/share/icons/hicolor/*x*/apps/torvane.png; do
    check "pixel size of ${icon#"$prefix"/}" size_matches_folder "$icon"
done

# The example of the manual page, run by the installed program.
sim_runs_example() {
    printf '5 20 40\n0 0\n2 100 40\n1 0\n6 180 40\n2 0\n' >"$work/demo.cir"
    diff <("$prefix/bin/torvane-sim" --steps 3 --toggle 1@2 "$work/demo.cir") \
        <(printf '0 000\n1 011\n2 100\n3 100\n')
}
check "installed torvane-sim runs a circuit" sim_runs_example

# Started without a display server, the installed application must still be running when
# it is told to stop; a missing library or plugin ends it at once.
application_starts() {
    local status
    XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen timeout 2 "$prefix/bin/torvane"
    status=$?
    [ "$status" -eq 124 ] || { echo "it ended by itself with status $status"; return 1; }
}
check "installed torvane starts" application_starts
finish
