#!/usr/bin/env bash
# torvane-sim as a process: exit statuses of usage errors and help, refused inputs, closed
# standard descriptors and an output pipe whose reader goes away.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0
failures=0
fail() {
    echo "FAIL: $*"; failures=$((failures + 1))
}
expect_status() {
    local want=$1; shift
    checks=$((checks + 1))
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        fail "'$*' exited $got, expected $want"; cat "$work/err"
    fi
}
printf '7 0 0\n1 \n0 0\n' > "$work/clock.cir"
mkfifo "$work/fifo.cir"
expect_status 0 "$sim" --help
expect_status 2 "$sim"
expect_status 2 "$sim" --steps x "$work/clock.cir"
expect_status 2 "$sim" --vcd "$work/same" --save "$work/same" "$work/clock.cir"
expect_status 1 "$sim" "$work/missing.cir"
# Neither may block: the pipe has no writer, the device never ends.
expect_status 1 timeout 10 "$sim" "$work/fifo.cir"
expect_status 1 timeout 10 "$sim" /dev/zero
expect_status 1 "$sim" "$work"
expect_status 0 "$sim" --steps 3 "$work/clock.cir"
checks=$((checks + 1))
grep -q '^usage: torvane-sim' <("$sim" --steps 2>&1) || fail "no usage line"

# With standard output closed the step lines must not land in the dump, and the run must
# say that it could not write them.
checks=$((checks + 1))
"$sim" --steps 20 --vcd "$work/run.vcd" "$work/clock.cir" >&- 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "closed standard output gave status $status"
grep -q 'standard output: cannot write' "$work/err" || fail "closed standard output not reported"
head -n 1 "$work/run.vcd" | grep -q '^\$version' || fail "the dump does not start with its header"
grep -q '^[0-9]* [01]$' "$work/run.vcd" && fail "step lines ended up in the dump"

checks=$((checks + 1))
"$sim" --steps 20 --vcd "$work/run.vcd" "$work/clock.cir" <&- 2>&- >"$work/out"
status=$?
[ "$status" -eq 0 ] || fail "closed standard input and error gave status $status"
[ "$(wc -l <"$work/out")" -eq 21 ] || fail "closed standard input and error changed the output"

# A reader that goes away must end the run at once with an error status, never a signal;
# the time limit only keeps a failure from hanging the suite.
checks=$((checks + 1))
timeout 60 "$sim" --steps 50000000 "$work/clock.cir" 2>"$work/err" | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 1 ] || fail "closed pipe gave status $status"
grep -q 'standard output: cannot write' "$work/err" || fail "closed pipe not reported"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
