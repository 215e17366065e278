#!/usr/bin/env bash
# Builds the two Windows packages (cpack) and tries them under Wine, in a fresh prefix of their
# own: the silent install puts the files, the Start-menu shortcut and the "Add or remove
# programs" entry in place for the current user; the installed programs start; the silent
# uninstall removes every file the installer wrote, the shortcut and the entry. The zip holds
# the same files, byte for byte, as the install (without the uninstaller).
#   test-installer.sh BUILD_DIR VERSION QT_PLUGINS_DIR
# QT_PLUGINS_DIR holds Qt's offscreen platform plugin, which the installed program is started
# with (the installer ships only the Windows one, which needs a display).
set -euo pipefail
build=$(cd "$1" && pwd) version=$2 qt_plugins=$3

work=$build/installer-test
export WINEPREFIX=$build/installer-prefix
. "$(dirname "$0")/../../cmake/wine-env.sh"
unset DISPLAY WAYLAND_DISPLAY
[ -n "$wine" ] || { echo "wine64 is not installed (scripts/setup.sh windows)"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
cleanup() { "$wineserver" -k 2>/dev/null || true; }
# Each Wine command first makes sure the prefix's wineserver runs, detached from our output (a
# server that a command started would hold that command's output open); it ends 5 s after its
# last program, which is what `wineserver -w` waits for.
run_wine() {
  "$wineserver" -p5 </dev/null >/dev/null 2>&1 || true  # exits 2 when it already runs
  "$wine" "$@"
}
trap cleanup EXIT

rm -rf "$work" "$WINEPREFIX"
mkdir -p "$work" "$WINEPREFIX"
started=$SECONDS
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
setup=$work/packages/trailcfg-$version-setup.exe
zip=$work/packages/trailcfg-$version-win64.zip
for f in "$setup" "$zip"; do
  [ -f "$f" ] || { echo "FAIL: cpack made no $(basename "$f")"; ls "$work/packages"; exit 1; }
  echo "$(basename "$f"): $(stat -c %s "$f") bytes"
done
echo "cpack took $((SECONDS - started)) s"

# The portable folder, for comparison: the zip holds one folder named with the version.
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
portable=$work/zip/trailcfg-$version-win64
[ -d "$portable" ] || { echo "FAIL: the zip has no folder trailcfg-$version-win64"; ls "$work/zip"; exit 1; }
listing() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

# A silent install as a user without administrator rights would run it.
run_wine wineboot </dev/null >/dev/null 2>&1
started=$SECONDS
run_wine "$setup" /S </dev/null >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; echo "FAIL: the installer exited $?"; exit 1; }
"$wineserver" -w
echo "install took $((SECONDS - started)) s"

users=$WINEPREFIX/drive_c/users/$(id -un)
installed=$users/AppData/Local/Programs/trailcfg
shortcut="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/trailcfg.lnk"
[ -d "$installed" ] || { echo "FAIL: nothing in %LOCALAPPDATA%\\Programs\\trailcfg"; find "$users" -maxdepth 4; exit 1; }

echo "== installed: %LOCALAPPDATA%\\Programs\\trailcfg"
listing "$installed"
if [ "$(listing "$installed")" = "$( (listing "$portable"; echo Uninstall.exe) | LC_ALL=C sort)" ]; then
  ok "the install holds the zip's files and Uninstall.exe"
else
  fail "the install and the zip differ (< zip, > install):"
  diff <(listing "$portable") <(listing "$installed") || true
fi
while IFS= read -r f; do
  [ -f "$installed/$f" ] && ! cmp -s "$portable/$f" "$installed/$f" && fail "$f differs between the zip and the install"
done < <(listing "$portable")

if [ -f "$shortcut" ] && strings -el "$shortcut" | grep -qi 'trailcfg\\trailcfg.exe'; then
  ok "the Start-menu shortcut starts the installed trailcfg.exe"
else
  fail "no Start-menu shortcut to the installed trailcfg.exe"
fi

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\trailcfg'
run_wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r' >"$work/key.txt" || true
cat "$work/key.txt"
windows_dir='C:\users\'$(id -un)'\AppData\Local\Programs\trailcfg'
for value in "DisplayName REG_SZ trailcfg" "DisplayVersion REG_SZ $version" "Publisher REG_SZ trailcfg" \
             "InstallLocation REG_SZ $windows_dir" "DisplayIcon REG_SZ $windows_dir\\trailcfg.exe,0" \
             "UninstallString REG_SZ \"$windows_dir\\Uninstall.exe\"" \
             "QuietUninstallString REG_SZ \"$windows_dir\\Uninstall.exe\" /S" \
             "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
  if awk '{$1=$1; print}' "$work/key.txt" | grep -qixF "$value"; then
    ok "uninstall entry: $value"
  else
    fail "the uninstall entry lacks: $value"
  fi
done

# The installed programs run from their folder, with nothing else on the DLL path.
cli_version=$(run_wine "$installed/trailcfg-cli.exe" --version </dev/null 2>&1 | tr -d '\r') || true
if grep -qF "$version" <<<"$cli_version"; then
  ok "trailcfg-cli --version: $cli_version"
else
  fail "the installed trailcfg-cli.exe --version printed: $cli_version"
fi

# The program has no way to end by itself: it has to be still running after a few seconds, and
# Qt has to have found the platform plugin in the installed folder.
WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="Z:$qt_plugins" WINEQT_FORCE_STDERR_LOGGING=1 \
  WINEQT_DEBUG_PLUGINS=1 run_wine "$installed/trailcfg.exe" </dev/null >"$work/trailcfg.log" 2>&1 &
program=$!
sleep 6
if kill -0 "$program" 2>/dev/null; then
  ok "the installed trailcfg.exe is running after 6 s"
else
  wait "$program" && code=0 || code=$?
  fail "the installed trailcfg.exe ended with $code:"
  tail -n 20 "$work/trailcfg.log"
fi
if grep -qi 'programs/trailcfg/platforms/qwindows.dll' "$work/trailcfg.log"; then
  ok "Qt looked into the installed platforms folder"
else
  fail "Qt did not look into the installed platforms folder"
fi
if grep -Ei 'could not (find|load)|failed to start|cannot load' "$work/trailcfg.log"; then
  fail "the installed trailcfg.exe reported the problems above"
fi

# An installer run while the program is open changes nothing and says it failed.
run_wine "$setup" /S </dev/null >/dev/null 2>&1 && code=0 || code=$?
if [ "$code" != 0 ] && kill -0 "$program" 2>/dev/null; then
  ok "a second install while the program runs fails ($code) and leaves it alone"
else
  fail "a second install while the program runs exited $code"
fi
run_wine taskkill /f /im trailcfg.exe </dev/null >/dev/null 2>&1 || true
wait "$program" 2>/dev/null || true
"$wineserver" -w

# A silent uninstall; the uninstaller copies itself away and finishes in the background.
started=$SECONDS
run_wine "$installed/Uninstall.exe" /S </dev/null >"$work/uninstall.log" 2>&1 || fail "the uninstaller exited $?"
"$wineserver" -w
echo "uninstall took $((SECONDS - started)) s"
if [ -e "$installed" ]; then
  fail "the uninstaller left:"
  listing "$installed"
else
  ok "the uninstaller removed every installed file and the folder"
fi
[ -e "$shortcut" ] && fail "the uninstaller left the Start-menu shortcut" || ok "the shortcut is gone"
if run_wine reg query "$key" </dev/null >/dev/null 2>&1; then
  fail "the uninstaller left the uninstall entry"
else
  ok "the uninstall entry is gone"
fi

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
