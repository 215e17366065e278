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
export WINEDEBUG=-all
# A crashing program would start the debugger, which waits minutes for a user.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
wine=
for w in wine64 /usr/lib/wine/wine64; do
  if command -v "$w" >/dev/null 2>&1; then wine=$w; break; fi
done
if [ -z "$wine" ]; then
  echo "wine-run.sh: wine64 is not installed (scripts/setup.sh windows)" >&2
  exit 127
fi
server=wineserver
command -v "$server" >/dev/null 2>&1 || server=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
# A second server for the same prefix just exits; the first one stays 60 s after its last client.
"$server" -p60 </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1
exec "$wine" "$@"
