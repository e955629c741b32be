#!/usr/bin/env bash
# torvane-sim grading a folder: truth tables, a vector file run on correct, broken, refused
# and unfit circuits, in parallel and not, the exact lines, counts and exit statuses, and
# a JUnit file that xmllint accepts.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
    echo "FAIL: $*"; failures=$((failures + 1))
}
# Runs the command, keeping its output, error and status.
run() {
    "$@" >out 2>err
    status=$?
}
expect_output() {
    local want=$1
    [ "$(cat out)" == "$want" ] || { fail "output differs:"; diff <(echo "$want") out; }
}
expect_status() {
    [ "$status" == "$1" ] || { fail "exited $status, expected $1"; cat err; }
}

# A half adder (SUM on LIGHT_7, CARRY on LIGHT_8), and one whose sum is an OR.
mkdir class
printf '5 0 0\n0 0\n5 0 40\n0 0\n1 40 0\n1 2\n0 40 40\n1 2\n2 80 40\n4 0\n0 120 0\n3 5\n6 160 0\n6 0\n6 160 40\n4 0\n' >class/alice.cir
sed 's/^0 120 0$/1 120 0/' class/alice.cir >class/bob.cir
printf '12 0 0\n' >class/carol.cir
printf '5 0 0\n0 0\n6 40 0\n1 0\n' >class/dave.cir
cp class/alice.cir class/erin.cir
cat >adder.vec <<'VEC'
# the half adder
SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8

0 0 | 0 0
0 1 | 1 0
1 0 | 1 0
1 1 | 0 1
VEC

run "$sim" --truth-table class/alice.cir
expect_status 0
expect_output 'SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8
0 0 | 0 0
0 1 | 1 0
1 0 | 1 0
1 1 | 0 1'

# Its own truth table grades a circuit: every row passes.
"$sim" --truth-table class/alice.cir >table.vec
run "$sim" --test table.vec class/alice.cir
expect_status 0
expect_output 'class/alice.cir: 4 passed, 0 failed
4 passed, 0 failed'

graded='class/alice.cir: 4 passed, 0 failed
class/bob.cir: adder.vec:4: expected LIGHT_7=0, got LIGHT_7=1
class/bob.cir: adder.vec:7: expected LIGHT_7=0, got LIGHT_7=1
class/bob.cir: 2 passed, 2 failed
class/dave.cir: adder.vec:2: no element is named SWITCH_2
class/erin.cir: 4 passed, 0 failed
10 passed, 2 failed'
for jobs in 1 2 16; do
    run "$sim" --test adder.vec -j "$jobs" --junit report.xml class/*.cir
    expect_status 1
    expect_output "$graded"
    grep -q '^torvane-sim: class/carol.cir:1: ' err || fail "the refused circuit is not reported"
    xmllint --noout report.xml || fail "xmllint refuses the JUnit file"
    [ "$(grep -c '<testsuite ' report.xml)" == 5 ] || fail "not one test suite per circuit"
    [ "$(grep -c '<failure ' report.xml)" == 2 ] || fail "not one failure per failing row"
    [ "$(grep -c '<error ' report.xml)" == 2 ] || fail "refused and unfit circuits are no errors"
done
grep -q '<testsuites name="adder.vec" tests="14" failures="2" errors="2">' report.xml ||
    fail "wrong totals in the JUnit file"

run "$sim" --test adder.vec class/alice.cir class/erin.cir
expect_status 0

# Malformed vector files: status 2, the line and the reason, and no circuit runs.
printf 'SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n0 0 | 0 0\n0 2 | 1 0\n' >bad.vec
run "$sim" --test bad.vec class/alice.cir
expect_status 2
expect_output ''
grep -qx 'torvane-sim: bad.vec:3: 2 is not 0, 1 or x' err || fail "bad value not reported: $(cat err)"
run "$sim" --test missing.vec class/alice.cir
expect_status 1

# Usage errors.
for args in "--test" "--test adder.vec" "--junit r.xml class/alice.cir" "--test adder.vec -j 0 class/alice.cir" \
    "--truth-table --steps 3 class/alice.cir" "--truth-table class/alice.cir class/bob.cir" \
    "--test adder.vec --truth-table class/alice.cir" "--test adder.vec --junit adder.vec class/alice.cir"; do
    # shellcheck disable=SC2086
    run "$sim" $args
    [ "$status" == 2 ] || fail "'$args' exited $status, expected 2"
done

# A truth table takes at most 24 inputs.
for i in $(seq 25); do printf '5 0 0\n0 0\n'; done >wide.cir
run "$sim" --truth-table wide.cir
expect_status 1
grep -q 'wide.cir: 25 inputs; a truth table takes at most 24' err || fail "too many inputs not said"

[ "$failures" -eq 0 ] && echo "all grading checks passed"
exit $((failures > 0))
