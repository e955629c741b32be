#!/usr/bin/env bash
# torvane-sim as a process: exit statuses of usage errors and help, refused inputs, closed
# standard descriptors and an output pipe whose reader goes away.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0
failures=0
# On standard error, which no check sends elsewhere.
fail() {
    echo "FAIL: $*" >&2; failures=$((failures + 1))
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
grep -q 'standard output: cannot write: Broken pipe' "$work/err" || fail "closed pipe not reported"

# Every write that fails ends with status 1 and the system's reason, the help text too.
# The output "-" is the script's own standard output, as the caller redirected it.
expect_failed_write() {
    local what=$1 reason=$2 output=$3; shift 3
    checks=$((checks + 1))
    if [ "$output" = - ]; then "$@" 2>"$work/err"; else "$@" >"$output" 2>"$work/err"; fi
    local status=$?
    [ "$status" -eq 1 ] || fail "$what gave status $status"
    grep -q "cannot write: $reason" "$work/err" || { fail "$what not reported"; cat "$work/err" >&2; }
}
expect_failed_write "help onto a full device" "No space left on device" /dev/full "$sim" --help
expect_failed_write "steps onto a full device" "No space left on device" /dev/full \
    "$sim" --steps 3 "$work/clock.cir"
# A pipe whose reader is gone before the first write: opened for both, then for writing
# only, and the first closed.
mkfifo "$work/gone"
exec 3<>"$work/gone" 4>"$work/gone" 3<&-
expect_failed_write "help into a closed pipe" "Broken pipe" - "$sim" --help >&4
exec 4>&-
# Past the file size limit (one block): the dump cannot grow.
expect_failed_write "a dump past the size limit" "File too large" /dev/null \
    bash -c 'ulimit -f 1; exec "$0" --steps 5000 --vcd "$1" "$2"' "$sim" "$work/big.vcd" \
    "$work/clock.cir"
# A pipe with no reader would block the run for ever; it is refused like a pipe as input.
mkfifo "$work/fifo.vcd"
expect_status 1 timeout 10 "$sim" --steps 3 --vcd "$work/fifo.vcd" "$work/clock.cir"
grep -q "fifo.vcd: cannot write a named pipe" "$work/err" || fail "a pipe as the dump not reported"
expect_status 1 timeout 10 "$sim" --steps 3 --save "$work/fifo.vcd" "$work/clock.cir"
[ -p "$work/fifo.vcd" ] || fail "the pipe was replaced"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
