#!/usr/bin/env bash
# The real program on a real (virtual) X display: ended by SIGTERM or SIGHUP, as a logout
# or a shutdown ends it, with a modified window, it keeps a recovery copy of the window;
# the next start offers it, Recover brings the window back with unsaved changes under its
# file's name, and a kill -9 then loses it no more than the signal did.
set -u
program=$1
work=$(mktemp -d)
checks=0
failures=0
fail() {
    echo "FAIL: $*"; failures=$((failures + 1))
}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
printf '3 10 10\n0 0\n' >"$work/a.cir"
# Without a window manager the main window stands at the screen's corner, its first
# circuit window at the top of the area; these are the element at (10, 10) and the
# recovery box's Recover button.
element=(32 117)
recover=(447 286)

start() {
    "$program" "$@" 2>>"$work/err" &
    pid=$!
    timeout 20 xdotool search --sync --name '^Torvane$' >/dev/null || fail "no main window"
    sleep 1
}
copies() {
    find "$work/state/torvane" -name '*.cir' 2>/dev/null
}
end_by() {
    kill -"$1" "$pid"
    wait "$pid"
    local status=$?
    [ "$status" -eq $((128 + $(kill -l "$1"))) ] || fail "SIG$1 ended the program with $status"
}

for signal in TERM HUP; do
    checks=$((checks + 1))
    rm -rf "$work/state"
    start "$work/a.cir"
    # Select the element, duplicate it: one unsaved change.
    xdotool mousemove "${element[@]}" click 1
    sleep 0.8
    xdotool key ctrl+d
    sleep 0.5
    end_by "$signal"
    copy=$(copies)
    [ "$(wc -l <<<"$copy")" -eq 1 ] && [ -n "$copy" ] || { fail "SIG$signal left no single copy"; continue; }
    grep -q '^3 26 26$' "$copy" || fail "SIG$signal: the copy has not the duplicate"
    [ "$(cat "${copy%.cir}.path")" = "$work/a.cir" ] || fail "SIG$signal: the copy has not the file"
    grep -q '^3 26 26$' "$work/a.cir" && fail "SIG$signal: the file itself was changed"
done

# Started again: Recover. The window is back with unsaved changes, so the signal writes its
# copy again, under the same file, from the new program's folder.
checks=$((checks + 1))
old=$(copies)
start
xdotool mousemove "${recover[@]}" click 1
sleep 1
[ -e "$old" ] && fail "the recovered copy stayed in the dead program's folder"
kill -9 "$pid"
wait "$pid" 2>/dev/null
again=$(copies)
[ -n "$again" ] && grep -q '^3 26 26$' "$again" || fail "kill -9 after Recover lost the copy"
start
xdotool mousemove "${recover[@]}" click 1
sleep 1
end_by TERM
latest=$(copies)
[ -n "$latest" ] && grep -q '^3 26 26$' "$latest" &&
    [ "$(cat "${latest%.cir}.path")" = "$work/a.cir" ] || fail "the recovered window is not the modified a.cir"
grep -q 'AddressSanitizer\|runtime error' "$work/err" && { fail "sanitizer report"; cat "$work/err"; }

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
