#!/usr/bin/env python3
"""Paired timing of whole processes: the commands run one after another, round after round, so
a load that comes and goes on the machine falls on all of them alike; each figure is the median
over the rounds. Peak memory is each process's own maximum resident set, read by trailcfg_run_once (beside this
script's build, or RUN_ONCE).

    paired.py RUNS NAME=COMMAND [NAME=COMMAND ...]

prints one line per command (median time, median peak RSS) and the ratio of every command to
the first."""
import os, shlex, statistics, subprocess, sys


RUN_ONCE = os.environ.get("RUN_ONCE", "build/release/bench/trailcfg_run_once")


def run_once(argv):
    done = subprocess.run([RUN_ONCE] + argv, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{shlex.join(argv)}: exit code {done.returncode}")
    ms, kib = done.stdout.split()
    return float(ms), int(kib) / 1024


def main():
    runs = int(sys.argv[1])
    commands = [arg.split("=", 1) for arg in sys.argv[2:]]
    for _, command in commands:  # warm the file cache
        run_once(shlex.split(command))
    samples = {name: [] for name, _ in commands}
    for _ in range(runs):
        for name, command in commands:
            samples[name].append(run_once(shlex.split(command)))
    base_name = commands[0][0]
    base_ms = statistics.median(t for t, _ in samples[base_name])
    base_mb = statistics.median(m for _, m in samples[base_name])
    width = max(len(name) for name, _ in commands)
    for name, _ in commands:
        ms = statistics.median(t for t, _ in samples[name])
        mb = statistics.median(m for _, m in samples[name])
        print(f"  {name:<{width}}  {ms:7.1f} ms  {mb:6.1f} MB   ratio to {base_name}: "
              f"time {ms / base_ms:.2f}, memory {mb / base_mb:.2f}")
    print(f"  (median of {runs} paired runs)")


if __name__ == "__main__":
    main()
