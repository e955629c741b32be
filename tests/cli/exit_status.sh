#!/usr/bin/env bash
# Exit statuses of torvane-sim as a process: usage errors, help, and a closed output pipe.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect_status() {
    local want=$1; shift
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' exited $got, expected $want"; cat "$work/err"; failures=$((failures + 1))
    fi
}
printf '7 0 0\n1 \n0 0\n' > "$work/clock.cir"
expect_status 0 "$sim" --help
expect_status 2 "$sim"
expect_status 2 "$sim" --steps x "$work/clock.cir"
expect_status 1 "$sim" "$work/missing.cir"
expect_status 0 "$sim" --steps 3 "$work/clock.cir"
grep -q '^usage: torvane-sim' <("$sim" --steps 2>&1) || { echo "FAIL: no usage line"; failures=$((failures + 1)); }
# A reader that goes away must give an error status, never a signal.
"$sim" --steps 2000000 "$work/clock.cir" 2>"$work/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
if [ "$status" -ne 1 ]; then echo "FAIL: closed pipe gave status $status"; failures=$((failures + 1)); fi
echo "$((7 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
