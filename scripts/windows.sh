#!/usr/bin/env bash
# Cross-builds trailcfg.exe, trailcfg-cli.exe and their tests for 64-bit Windows (mingw-w64 and
# a Qt for Windows built once from Debian's sources into a cache folder, scripts/qt-windows.sh)
# and runs the tests under Wine, each once in a Chinese (code page 936) and once in an English
# (code page 1252) locale. Offline once the Qt build is cached: Wine gets a private prefix in
# build/windows/wineprefix. Each step's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
  local name=$1 started=$SECONDS
  shift
  "$@"
  echo "windows: $name took $((SECONDS - started)) s"
}

step "setup" bash scripts/setup.sh windows
qt_dir=
find_qt() { qt_dir=$(bash scripts/qt-windows.sh | tail -n1); }
step "Qt for Windows" find_qt

build() {
  cmake --preset windows -DTRAILCFG_QT_WINDOWS="$qt_dir" >/dev/null
  cmake --build --preset windows
}
step "build" build

# The Windows page tests' card files are compared with those of the Linux build's page tests,
# and the Windows program's with the Linux program's.
linux_card_files() {
  if [ ! -d build/default/gui-files/linux ] || [ ! -x build/default/app/trailcfg ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target trailcfg main_window_test camera_setup_page_test wireless_page_test \
      send_settings_page_test fitting_list_test page_mnemonics_test coordinate_paste_test auto_clock_test page_close_test
    QT_QPA_PLATFORM=offscreen ctest --preset default -L gui \
      -R '^(main_window|camera_setup_page|wireless_page|send_settings_page|fitting_list|page_mnemonics|coordinate_paste|auto_clock|page_close)_test$'
  fi
}
step "Linux card files" linux_card_files

export TRAILCFG_WINEPREFIX="$PWD/build/windows/wineprefix"
status=0
run_tests() { ctest --preset windows "$@" || status=$?; }
step "tests under Wine" run_tests "$@"
# End the wineserver and Wine's services of this prefix (they linger for a minute otherwise).
WINEPREFIX="$TRAILCFG_WINEPREFIX" "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
exit "$status"
