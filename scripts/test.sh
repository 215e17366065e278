#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (core, CLI, GUI offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/trailcfg-xdg-XXXXXX)}"
chmod 0700 "$XDG_RUNTIME_DIR"
ctest --preset default --output-on-failure "$@"
