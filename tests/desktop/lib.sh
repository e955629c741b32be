# shellcheck shell=bash
# Shared by the installation tests, which are run as: SCRIPT CMAKE BUILD_DIR VERSION.
# Each works in a scratch folder of its own, so they can run side by side.
set -u
# shellcheck disable=SC2034 # read by the tests that source this file
cmake=$1 build=$2 version=$3 here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# CTest reads status 77 as "skipped" (SKIP_RETURN_CODE), so a machine without the tool
# reports the test as not run instead of failed.
require() {
    local tool
    for tool; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps test installs it)"
            exit 77
        fi
    done
}

# Installs the build under DIR as a package would, with the prefix /usr; prints that prefix.
install_into() {
    DESTDIR=$1 "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; exit 1; }
    echo "$1/usr"
}

# check DESCRIPTION COMMAND...: counts the command's success or prints why it failed.
check() {
    local what=$1
    shift
    if "$@" >"$work/check.out" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
        sed 's/^/    /' "$work/check.out"
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
