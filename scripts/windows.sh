#!/usr/bin/env bash
# Cross-builds the core library, trailcfg-cli and their tests for 64-bit Windows (mingw-w64)
# and runs the tests under Wine, once in a Chinese (code page 936) and once in an English
# (code page 1252) locale. Offline: Wine gets a private prefix in build/windows/wineprefix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows
export TRAILCFG_WINEPREFIX="$PWD/build/windows/wineprefix"
status=0
ctest --preset windows "$@" || status=$?
# End the wineserver and Wine's services of this prefix (they linger for a minute otherwise).
WINEPREFIX="$TRAILCFG_WINEPREFIX" "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
exit "$status"
