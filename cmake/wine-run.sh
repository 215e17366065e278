#!/bin/sh
# Runs a Windows program under Wine for the cross-built tests (the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR): a private prefix, no Mono/Gecko installers, no desktop
# entries, no debug noise. The ANSI code page follows LC_ALL/LANG as Wine reads them
# (zh_CN.UTF-8 -> 936, en_US.UTF-8 -> 1252), per process.
#   TRAILCFG_WINEPREFIX  the prefix (default: build/windows/wineprefix); created on first use
# A lingering wineserver and Wine's services are started first with their output detached:
# started from a test instead, they would keep its output pipe open and ctest would wait for
# them (seconds per test). `wineserver -k` with the same WINEPREFIX ends them.
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=${TRAILCFG_WINEPREFIX:-$here/../build/windows/wineprefix}
export WINEPREFIX
. "$here/wine-env.sh"
unset DISPLAY WAYLAND_DISPLAY
if [ -z "$wine" ]; then
  echo "wine-run.sh: wine64 is not installed (scripts/setup.sh windows)" >&2
  exit 127
fi
mkdir -p "$WINEPREFIX"
# A second server for the same prefix just exits; the first one stays 60 s after its last client.
"$wineserver" -p60 </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1
exec "$wine" "$@"
