#!/usr/bin/env python3
"""Where a process's memory goes: reads one or more /proc/PID/smaps copies (TRAILCFG_BENCH_SMAPS
of the benchmark programs) and prints the resident kilobytes per mapping (library, heap, stack,
anonymous), largest first, side by side.

    memory_map.py NAME=SMAPS [NAME=SMAPS ...]"""
import collections, sys


def resident(path):
    sizes = collections.Counter()
    name = None
    with open(path) as smaps:
        for line in smaps:
            fields = line.split()
            if not fields:
                continue
            if not fields[0].endswith(":") or "-" in fields[0]:
                name = fields[5] if len(fields) > 5 else "[anonymous]"
                name = name.rsplit("/", 1)[-1]
            elif fields[0] == "Rss:":
                sizes[name] += int(fields[1])
    return sizes


def main():
    runs = [arg.split("=", 1) for arg in sys.argv[1:]]
    tables = [resident(path) for _, path in runs]
    names = sorted(set().union(*tables), key=lambda n: -max(t[n] for t in tables))
    print(f"{'mapping':<40}" + "".join(f"{label:>12}" for label, _ in runs))
    for name in names:
        if max(t[name] for t in tables) >= 64:
            print(f"{name[:40]:<40}" + "".join(f"{t[name]:>12}" for t in tables))
    print(f"{'total (KiB)':<40}" + "".join(f"{sum(t.values()):>12}" for t in tables))


if __name__ == "__main__":
    main()
