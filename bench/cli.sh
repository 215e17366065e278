#!/usr/bin/env bash
# The command line tool's defaults (writes menu.dat, two fsyncs) and show (reads and prints it)
# against an empty C++ main: median time and peak memory of N paired runs (default 31) and the
# ratios.
#
#   bench/cli.sh [runs]
#   BASELINE=DIR bench/cli.sh [runs]   # also DIR/trailcfg-cli, an older build's, in the same rounds
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-31}"
cmake --preset release >/dev/null
cmake --build --preset release --target trailcfg-cli trailcfg_empty_main trailcfg_run_once >/dev/null
card="$(mktemp -d /tmp/trailcfg-card-XXXXXX)"
trap 'rm -rf "$card"' EXIT
cli=build/release/cli/trailcfg-cli
"$cli" defaults --model QOR-M1 --clock 2026-12-12T08:30:00 "$card" >/dev/null
commands=("empty=build/release/bench/trailcfg_empty_main"
          "defaults=$cli defaults --model QOR-M1 --clock 2026-12-12T08:30:00 $card"
          "show=$cli show $card/menu.dat")
if [[ -n "${BASELINE:-}" ]]; then
    commands+=("defaults-baseline=$BASELINE/trailcfg-cli defaults --model QOR-M1 --clock 2026-12-12T08:30:00 $card"
               "show-baseline=$BASELINE/trailcfg-cli show $card/menu.dat")
fi
python3 bench/paired.py "$runs" "${commands[@]}"
