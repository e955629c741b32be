#!/usr/bin/env bash
# The installed menu entry: valid by the freedesktop validator, naming an installed program,
# icon and file type, and registered by the desktop database as the handler of .cir files.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
require desktop-file-validate update-desktop-database
prefix=$(install_into "$work/root")
entry=$prefix/share/applications/torvane.desktop

check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"

key() { sed -n "s/^$1=//p" "$entry"; }
exec_is_installed() { [ -x "$prefix/bin/$(key Exec | cut -d' ' -f1)" ]; }
icon_is_installed() { [ -f "$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg" ]; }
mime_type_is_declared() {
    grep -q "<mime-type type=\"$(key MimeType | tr -d ';')\">" \
        "$prefix/share/mime/packages/torvane.xml"
}
check "Exec names an installed program" exec_is_installed
check "Icon names an installed icon" icon_is_installed
check "MimeType names the installed file type" mime_type_is_declared

opens_circuit_files() {
    update-desktop-database "$prefix/share/applications" &&
        grep -qx 'application/x-torvane-circuit=torvane.desktop;' \
            "$prefix/share/applications/mimeinfo.cache"
}
check "the desktop database gives .cir files to Torvane" opens_circuit_files
finish
