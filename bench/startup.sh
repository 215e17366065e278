#!/usr/bin/env bash
# Median wall-clock start-up (offscreen) of the program to its main window and of a bare
# QDialog program, over N runs (default 15), and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
cmake --preset release >/dev/null
cmake --build --preset release --target trailcfg_startup_bench >/dev/null
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/trailcfg-xdg-XXXXXX)}"
chmod 0700 "$XDG_RUNTIME_DIR"
python3 - "$runs" build/release/bench/trailcfg_startup_bench <<'PY'
import statistics, subprocess, sys, time
runs, exe = int(sys.argv[1]), sys.argv[2]
def median(mode):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run([exe, mode], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - t) * 1000)
    return statistics.median(times)
median("bare")  # warm the file cache
bare, main = median("bare"), median("main")
print(f"bare QDialog: {bare:.1f} ms, main window: {main:.1f} ms, ratio {main / bare:.2f} (median of {runs})")
PY
