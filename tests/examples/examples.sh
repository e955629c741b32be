#!/usr/bin/env bash
# Every example circuit passes the test vectors beside it, whose first line is the lesson
# that Help/Examples shows, and names its switches and lights by labels (the truth table's
# header would otherwise show a name such as SWITCH_1).
set -uo pipefail
sim=$1
examples=$2
status=0
count=0
for circuit in "$examples"/*.cir; do
    vectors=${circuit%.cir}.vec
    count=$((count + 1))
    if ! head -n 1 "$vectors" | grep -q '^# [^:]\+: .\{10,\}'; then
        echo "$vectors: the first line is no '# Title: lesson'"
        status=1
    fi
    if "$sim" --truth-table "$circuit" | head -n 1 | grep -q '\b[A-Z]\+_[0-9]\+\b'; then
        echo "$circuit: a switch or light without a label"
        status=1
    fi
    "$sim" --test "$vectors" "$circuit" >/dev/null || {
        "$sim" --test "$vectors" "$circuit"
        status=1
    }
done
[ "$count" -ge 12 ] || { echo "only $count examples in $examples"; status=1; }
exit "$status"
