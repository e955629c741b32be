#!/usr/bin/env bash
# The installed manual pages: formatted without a warning, stamped with the project version,
# and the one of torvane-sim describing every option its usage line names.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
require man col
prefix=$(install_into "$work/root")
pages=$prefix/share/man/man1

# Prints the page as man shows it; its warnings go to standard error.
render() { LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$1"; }
formats_cleanly() {
    render "$1" 2>"$work/warnings" >"$work/page"
    [ ! -s "$work/warnings" ] || { cat "$work/warnings"; return 1; }
}
names_version() { render "$1" 2>/dev/null | col -bx | grep -q "^Torvane $version "; }
# Each page points to the user guide, where the install put it.
names_guide() {
    [ -f "$prefix/share/torvane/guide/index.html" ] || { echo "no guide installed"; return 1; }
    render "$1" 2>/dev/null | col -bx | grep -q 'PREFIX/share/torvane/guide/index\.html'
}
for page in "$pages"/*.1.gz; do
    check "$(basename "$page") formats without warnings" formats_cleanly "$page"
    check "$(basename "$page") names version $version" names_version "$page"
    check "$(basename "$page") points to the user guide" names_guide "$page"
done

# Each program's --help, which needs no display, names no option its page leaves out.
describes_option() { render "$pages/$1.1.gz" 2>/dev/null | col -bx | grep -q -- "^ *\(-[a-z], \)\?$2\b"; }
for program in torvane-sim torvane; do
    for option in $("$prefix/bin/$program" --help | grep -o -- '--[a-z-]*[a-z]' | sort -u); do
        check "$program(1) describes $option" describes_option "$program" "$option"
    done
done
finish
