# Sourced by every script that runs a Windows program under Wine: Wine quiet, no Mono or Gecko
# installer, no desktop entries, and no debugger (a crashing program would start it, and it
# waits minutes for a user). Sets $wine (empty when Wine is not installed) and $wineserver.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
wine=
for w in wine64 /usr/lib/wine/wine64; do
  if command -v "$w" >/dev/null 2>&1; then wine=$w; break; fi
done
wineserver=wineserver
command -v "$wineserver" >/dev/null 2>&1 || wineserver=/usr/lib/wine/wineserver
