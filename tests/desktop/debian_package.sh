#!/usr/bin/env bash
# The Debian package CPack makes: named as apt expects, depending on the libraries the
# programs link and on the display plugins Qt loads, holding exactly the installed files,
# with the programs stripped of their debugging data.
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "$0")/lib.sh"
require dpkg-deb dpkg-shlibdeps readelf
cpack=$(dirname "$cmake")/cpack
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$work/torvane_$version-1_$(dpkg --print-architecture).deb

check "cpack made $(basename "$deb")" test -f "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
depends_on() { field Depends | tr ',' '\n' | grep -q "^ *$1\b"; }
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    check "the package depends on $package" depends_on "$package"
done

packaged_files() { dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort; }
check "packaged files (<) differ from installed_files.txt (>)" \
    diff <(packaged_files) <(sed 's|^|./usr/|' "$here/installed_files.txt" | LC_ALL=C sort)

dpkg-deb --extract "$deb" "$work/root"
stripped() { ! readelf --section-headers "$1" | grep -q '\.debug_info'; }
for program in torvane torvane-sim; do
    check "$program is stripped" stripped "$work/root/usr/bin/$program"
done
finish
