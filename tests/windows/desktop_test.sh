#!/usr/bin/env bash
# The real trailcfg.exe under Wine on an X server, with Qt's windows platform plugin as a
# Windows user runs it: the main window in English, in Chinese and at 150 %, a screenshot of
# each (it must not be blank), and Generate on the camera page driven from the keyboard, whose
# menu.dat must equal, byte for byte, the one the Linux program writes for the same keys.
#   desktop_test.sh WINDOWS_EXE LINUX_PROGRAM OUT_DIR [WINEPATH]
# Screenshots and files are left in OUT_DIR. Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
exe=$1
linux=$2
out=$3
winepath=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() { echo "desktop_test: $*" >&2; exit 1; }

display=
for n in $(seq 91 120); do
  if [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
export WINEPREFIX=$out/prefix
export WINEPATH=$winepath
. "$here/../../cmake/wine-env.sh"
[ -n "$wine" ] || fail "wine64 is not installed (scripts/setup.sh windows)"
finish() {
  "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
# The fonts Qt and Wine's own dialogs ask for, drawn with a font that has Latin and Chinese.
for font in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "SimSun" "Microsoft YaHei" "Arial"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
done

# Waits for a visible window whose title matches; prints its id.
window() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | tail -n1) || true
  [ -n "$id" ] || fail "no window titled like '$1' appeared"
  echo "$id"
}
# A screenshot of the screen, which must show a window with more than a few colours.
shot() {
  import -window root "$out/$1.png"
  local colours
  colours=$(convert "$out/$1.png" -format '%k' info:)
  [ "$colours" -gt 20 ] || fail "$1.png is blank ($colours colours)"
  echo "desktop_test: $1.png: $colours colours"
}
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.2; }

# Camera page, Set Clock "Input" with a typed clock, then Generate and OK: the same keys on
# either program, so the files must be the same.
generate_with_typed_clock() {
  local main=$1
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  keys alt+c
  local page
  page=$(window "^Camera Setup")
  xdotool windowactivate --sync "$page" 2>/dev/null || xdotool windowfocus --sync "$page"
  sleep 1
  keys alt+k Down Tab
  for field in 2026 01 02 03 04 05; do
    keys ctrl+a
    typed "$field"
    keys Tab
  done
  keys alt+g
  window "^Notice" >/dev/null
  sleep 0.5
  shot "$2"
  keys Return
}

# English, 100 %.
mkdir -p "$out/windows-en"
(cd "$out/windows-en" && LC_ALL=en_US.UTF-8 TZ=UTC "$wine" "$exe" >/dev/null 2>&1 &)
main=$(window "Setup")
sleep 2
shot main-en
width_100=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^WIDTH=//p')
generate_with_typed_clock "$main" camsetup-en
[ -f "$out/windows-en/menu.dat" ] || fail "Generate wrote no menu.dat in $out/windows-en"
"$wineserver" -k; "$wineserver" -w 2>/dev/null || true
sleep 1

# The Linux program, the same keys.
mkdir -p "$out/linux-en" "$out/linux-home"
(cd "$out/linux-en" && HOME="$out/linux-home" XDG_CONFIG_HOME="$out/linux-home/.config" LANG=en_US.UTF-8 \
   LC_ALL=en_US.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb "$linux" >/dev/null 2>&1 &)
main=$(window "Setup")
sleep 2
generate_with_typed_clock "$main" camsetup-linux-en
pkill -f "^$linux" >/dev/null 2>&1 || true
[ -f "$out/linux-en/menu.dat" ] || fail "the Linux program wrote no menu.dat"
cmp "$out/windows-en/menu.dat" "$out/linux-en/menu.dat" || fail "menu.dat differs between the Windows and the Linux program"
echo "desktop_test: menu.dat ($(stat -c %s "$out/windows-en/menu.dat") bytes) is the same from both programs"

# Chinese.
mkdir -p "$out/windows-zh"
(cd "$out/windows-zh" && LC_ALL=zh_CN.UTF-8 TZ=UTC "$wine" "$exe" >/dev/null 2>&1 &)
window "设置" >/dev/null
sleep 2
shot main-zh
"$wineserver" -k; "$wineserver" -w 2>/dev/null || true

# 150 %: Wine reports 144 dots per inch.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$wineserver" -k; "$wineserver" -w 2>/dev/null || true
mkdir -p "$out/windows-150"
(cd "$out/windows-150" && LC_ALL=en_US.UTF-8 TZ=UTC "$wine" "$exe" >/dev/null 2>&1 &)
main=$(window "Setup")
sleep 2
shot main-en-150
width_150=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^WIDTH=//p')
# Qt takes the scale from the system's dots per inch: the window grows by half.
[ $((width_150 * 100 / width_100)) -ge 140 ] && [ $((width_150 * 100 / width_100)) -le 160 ] ||
  fail "the main window is $width_150 pixels wide at 150 % and $width_100 at 100 %"
echo "desktop_test: main window $width_100 pixels wide at 100 %, $width_150 at 150 %"
echo "desktop_test: passed; screenshots in $out"
