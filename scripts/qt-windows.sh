#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase only: Core, Gui, Widgets, Test, the windows and
# offscreen platform plugins and the windowsvista style) from Debian's qt6-base source package,
# cross-compiled with mingw-w64 (posix threads) against the build machine's own Qt tools
# (moc, rcc, uic from qt6-base-dev), and installs it into a cache folder outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/trailcfg/qt-6.4.2-mingw64-<options>
# Does nothing when that folder is already complete. Prints the folder on its last line.
# The source comes through a private apt configuration (a deb-src entry in a folder of its
# own), so nothing on the machine changes. About 17 minutes on two cores; 82 MB installed.
#   TRAILCFG_QT_WINDOWS  use this folder instead of the cache (a Qt for Windows of your own)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

qt_version=6.4.2
# What is left out, and why: nothing the programs do not load (network, sql, dbus, opengl,
# printing, xml, concurrent); tablet events need a library that Debian's source leaves out.
configure_options=(
  -xplatform win32-g++ -qt-host-path /usr -release
  -nomake examples -nomake tests -no-pkg-config
  -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz -qt-libjpeg
  -no-opengl -no-dbus -no-icu -no-openssl
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-tabletevent
)
options_key=$(printf '%s\n' "$qt_version" "${configure_options[@]}" | sha256sum | cut -c1-10)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/trailcfg
prefix=${TRAILCFG_QT_WINDOWS:-$cache_root/qt-$qt_version-mingw64-$options_key}
stamp=$prefix/.trailcfg-complete

# Qt's own texts in Chinese (the buttons of its dialogs), from Debian's qt6-translations-l10n,
# where Qt looks for them: its translations folder.
add_translations() {
  local qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
  if [ ! -f "$prefix/translations/qtbase_zh_CN.qm" ] && [ -f "$qm" ]; then
    mkdir -p "$prefix/translations"
    cp "$qm" "$prefix/translations/"
  fi
}

if [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] && { [ -f "$stamp" ] || [ -n "${TRAILCFG_QT_WINDOWS:-}" ]; }; then
  [ -w "$prefix" ] && add_translations
  echo "$prefix"
  exit 0
fi

step_start=$SECONDS
step() {
  local now=$SECONDS
  if [ -n "${step_name:-}" ]; then
    echo "qt-windows: $step_name took $((now - step_start)) s" >&2
  fi
  step_name=$1
  step_start=$now
  echo "qt-windows: $step_name..." >&2
}

work=$cache_root/qt-$qt_version-mingw64-build
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/source"

step "fetching Debian's qt6-base source package"
cat > "$work/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(
  -o "Dir::Etc::SourceList=$work/apt/sources.list"
  -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" -qq update
(cd "$work/source" && apt-get "${apt_options[@]}" -qq source --download-only "qt6-base")
dsc=$(ls "$work"/source/qt6-base_"$qt_version"*.dsc 2>/dev/null | head -n1)
if [ -z "$dsc" ]; then
  echo "qt-windows: Debian's qt6-base source package is not version $qt_version:" >&2
  ls "$work/source" >&2
  exit 1
fi

step "unpacking $(basename "$dsc")"
dpkg-source --no-check -x "$dsc" "$work/source/qtbase" >/dev/null

step "configuring"
cat > "$work/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
mkdir -p "$work/build"
(cd "$work/build" && "$work/source/qtbase/configure" -prefix "$prefix" "${configure_options[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) > "$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  echo "qt-windows: configure failed; the whole log is $work/configure.log" >&2
  exit 1
}

step "building ($(nproc) jobs)"
cmake --build "$work/build" --parallel "$(nproc)" > "$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  echo "qt-windows: the build failed; the whole log is $work/build.log" >&2
  exit 1
}

step "installing"
cmake --install "$work/build" > "$work/install.log" 2>&1
add_translations
touch "$stamp"
step "removing the sources and the build folder"
rm -rf "$work"
echo "qt-windows: $step_name took $((SECONDS - step_start)) s" >&2
echo "qt-windows: $(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
