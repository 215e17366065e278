#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a few seconds (default 8) from the seed
# corpus in fuzz/corpus. New inputs go to a scratch folder, not the repository; every target
# removes its own per-input folder, and a check at the end makes sure none is left.
#   fuzz_menu44 fuzz_menu60 fuzz_menu68 fuzz_cfgbin   the loaders
#   fuzz_text    record texts in both code pages, password masking
#   fuzz_store   load -> store -> load gives the same bytes, no temporary file left
#   fuzz_show    the CLI's show and its own checks
#   fuzz_pages   the Qt-free page logic that consumes loaded records
#   fuzz_document  settings documents: check, apply, export, check again, the CLI's verbs
#   fuzz_generate  the wireless pages' picks and fields, Next Page and Generate
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-8}"
targets=(menu44 menu60 menu68 cfgbin text store show pages document generate tables)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"
scratch="$(mktemp -d /tmp/trailcfg-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
leftBefore="$( { ls -d /tmp/trailcfg-fuzz-?????? /dev/shm/trailcfg-fuzz-?????? 2>/dev/null || true; } | wc -l)"
for name in "${targets[@]}"; do
  mkdir -p "$scratch/$name"
  echo "fuzz_$name: ${seconds}s"
  build/fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -max_len=1400 -print_final_stats=0 \
    -artifact_prefix="$scratch/$name-" "$scratch/$name" "fuzz/corpus/$name" 2>"$scratch/$name.log" \
    || { tail -n 60 "$scratch/$name.log"; ls "$scratch"/$name-* 2>/dev/null; exit 1; }
  grep -E '^Done|#[0-9]+.*DONE' "$scratch/$name.log" | tail -n 1 || true
done
leftAfter="$( { ls -d /tmp/trailcfg-fuzz-?????? /dev/shm/trailcfg-fuzz-?????? 2>/dev/null || true; } | wc -l)"
if [ "$leftAfter" -gt "$leftBefore" ]; then
  echo "fuzzers left $((leftAfter - leftBefore)) scratch folder(s) behind" >&2
  exit 1
fi
echo "fuzzers: no crash"
