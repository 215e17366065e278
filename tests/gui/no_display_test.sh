#!/bin/sh
# Started on a machine without a display, the program says so in one line that tells how to
# run it headless, and exits non-zero instead of failing inside Qt.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
rc=$?
lines=$(printf '%s\n' "$out" | wc -l)
echo "exit code $rc, $lines line(s): $out"
[ "$rc" -ne 0 ] || { echo "FAIL: exit code 0"; exit 1; }
[ "$lines" -eq 1 ] || { echo "FAIL: expected one line"; exit 1; }
printf '%s' "$out" | grep -q "no display" || { echo "FAIL: does not say that no display was found"; exit 1; }
printf '%s' "$out" | grep -q "xvfb-run" || { echo "FAIL: does not say how to run headless"; exit 1; }
