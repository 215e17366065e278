#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each loader's fuzzer for a few seconds (default 10)
# from the seed corpus in fuzz/corpus. New inputs go to a scratch folder, not the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_menu44 fuzz_menu60 fuzz_menu68 fuzz_cfgbin
scratch="$(mktemp -d /tmp/trailcfg-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
for name in menu44 menu60 menu68 cfgbin; do
  mkdir -p "$scratch/$name"
  echo "fuzz_$name: ${seconds}s"
  build/fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -max_len=1400 -print_final_stats=0 \
    "$scratch/$name" "fuzz/corpus/$name" 2>"$scratch/$name.log" || { tail -n 60 "$scratch/$name.log"; exit 1; }
  grep -E '^Done|#[0-9]+.*DONE' "$scratch/$name.log" | tail -n 1 || true
done
echo "fuzzers: no crash"
