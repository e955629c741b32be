#!/usr/bin/env bash
# The installed AppStream metainfo: valid by appstreamcli, of this version, and naming the
# installed menu entry, programs and file type.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
require appstreamcli xmllint
prefix=$(install_into "$work/root")
metainfo=$prefix/share/metainfo/org.torvane.Torvane.metainfo.xml

check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"

value() { xmllint --xpath "string($1)" "$metainfo"; }
names_installed() { [ -e "$prefix/$1" ] || { echo "$1 is not installed"; return 1; }; }
check "the launchable is the installed menu entry" \
    names_installed "share/applications/$(value '//launchable[@type="desktop-id"]')"
for binary in $(xmllint --xpath '//provides/binary/text()' "$metainfo"); do
    check "the provided $binary is installed" names_installed "bin/$binary"
done
check "the provided file type is the installed one" \
    grep -q "<mime-type type=\"$(value '//provides/mediatype')\">" \
    "$prefix/share/mime/packages/torvane.xml"
check "the newest release is this version ($version)" \
    test "$(value '//releases/release[1]/@version')" = "$version"
finish
