#!/usr/bin/env bash
# Page switches (offscreen): the time from the click to the first paint of the page it opens,
# for one model of every group; the median over N rounds (default 15) of each switch.
#
#   bench/page_switch.sh [rounds]
#   BASELINE=DIR bench/page_switch.sh [rounds]   # also DIR/trailcfg_page_switch_bench, an
#                                                # older build's, round by round, with ratios
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-15}"
cmake --preset release >/dev/null
cmake --build --preset release --target trailcfg_page_switch_bench >/dev/null
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/trailcfg-xdg-XXXXXX)}"
chmod 0700 "$XDG_RUNTIME_DIR"
python3 - "$rounds" build/release/bench/trailcfg_page_switch_bench ${BASELINE:+"$BASELINE/trailcfg_page_switch_bench"} <<'PY'
import collections, statistics, subprocess, sys
rounds, programs = int(sys.argv[1]), sys.argv[2:]
samples = [collections.defaultdict(list) for _ in programs]
order = []
# One round per process, the programs taking turns, so a busy moment falls on both alike.
for _ in range(rounds):
    for program, table in zip(programs, samples):
        out = subprocess.run([program, "1"], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            words = line.split()
            if len(words) == 4 and words[0] == "switch":
                key = (words[1], words[2])
                if key not in order:
                    order.append(key)
                table[key].append(float("nan") if words[3] == "failed" else float(words[3]))
def med(values):
    return float("nan") if any(v != v for v in values) else statistics.median(values)
head = f"{'model':<13} {'switch':<16} {'ms':>7}"
if len(programs) > 1:
    head += f" {'baseline':>9} {'ratio':>6}"
print(head)
worst = 0.0
for key in order:
    ms = med(samples[0][key])
    worst = max(worst, ms)
    line = f"{key[0]:<13} {key[1]:<16} {ms:7.1f}"
    if len(programs) > 1:
        base = med(samples[1][key])
        line += f" {base:9.1f} {ms / base:6.2f}"
    print(line)
print(f"slowest median: {worst:.1f} ms (median of {rounds} rounds, one process each)")
PY
