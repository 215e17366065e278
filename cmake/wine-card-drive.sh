#!/bin/sh
# Gives the Wine prefix of the tests (TRAILCFG_WINEPREFIX) a card reader: drive LETTER: on the
# folder DIR, declared removable through Wine's drive-type registry key.
#   wine-card-drive.sh LETTER DIR
set -e
here=$(cd "$(dirname "$0")" && pwd)
letter=$1
dir=$2
prefix=${TRAILCFG_WINEPREFIX:-$here/../build/windows/wineprefix}
mkdir -p "$dir"
# A prefix made now has its drive folder once Wine has started in it.
"$here/wine-run.sh" cmd /c exit 0
ln -sfn "$dir" "$prefix/dosdevices/$letter:"
"$here/wine-run.sh" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /t REG_SZ /d floppy /f >/dev/null
# Wine's mount manager reads the drive types when it starts: start it again.
WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
