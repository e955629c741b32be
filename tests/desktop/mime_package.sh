#!/usr/bin/env bash
# The installed file type: well-formed XML that update-mime-database turns into a type of
# its own for *.cir, which programs that know no better treat as plain text.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
require xmllint update-mime-database
prefix=$(install_into "$work/root")
mime=$prefix/share/mime

check "the package is well-formed XML" xmllint --noout "$mime/packages/torvane.xml"
check "update-mime-database reads the package" update-mime-database "$mime"
check "*.cir maps to the circuit type" \
    grep -qx '50:application/x-torvane-circuit:\*\.cir' "$mime/globs2"
check "the circuit type is a kind of plain text" \
    grep -qx 'application/x-torvane-circuit text/plain' "$mime/subclasses"
finish
