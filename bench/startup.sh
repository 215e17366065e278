#!/usr/bin/env bash
# Start-up of the program to its painted main window against a bare QDialog program (Qt Widgets
# alone), offscreen and under Xvfb: median time and peak memory of N paired runs (default 15)
# and their ratios. "controls" is the bare dialog with one control of each kind the main window
# shows: what any Qt window with text costs beyond an empty one.
#
#   bench/startup.sh [runs]
#   BASELINE=DIR bench/startup.sh [runs]   # also DIR/trailcfg_startup_bench, an older build's,
#                                          # in the same rounds (before/after a change)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
cmake --preset release >/dev/null
cmake --build --preset release --target trailcfg_startup_bench trailcfg_bare_dialog trailcfg_controls_dialog trailcfg_run_once >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/trailcfg-xdg-XXXXXX)}"
chmod 0700 "$XDG_RUNTIME_DIR"
# Remembered choices of these runs stay out of the user's settings.
XDG_CONFIG_HOME="$(mktemp -d /tmp/trailcfg-config-XXXXXX)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

commands=("bare=build/release/bench/trailcfg_bare_dialog" "controls=build/release/bench/trailcfg_controls_dialog"
          "main=build/release/bench/trailcfg_startup_bench")
if [[ -n "${BASELINE:-}" ]]; then
    commands+=("baseline=$BASELINE/trailcfg_startup_bench")
fi

echo "offscreen:"
QT_QPA_PLATFORM=offscreen python3 bench/paired.py "$runs" "${commands[@]}"
if command -v xvfb-run >/dev/null; then
    echo "Xvfb:"
    env -u QT_QPA_PLATFORM xvfb-run -a python3 bench/paired.py "$runs" "${commands[@]}"
else
    echo "Xvfb: xvfb-run is not installed (apt-get install xvfb xauth)"
fi
