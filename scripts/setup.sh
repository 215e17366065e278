#!/usr/bin/env bash
# Installs the Debian packages that trailcfg needs to build, test and run.
# Idempotent: only what is missing is installed. Runs as root or through sudo.
#   scripts/setup.sh            build, test and run (what scripts/run.sh and test.sh need)
#   scripts/setup.sh package    also the Debian package and its checks (packaging/test-package.sh)
#   scripts/setup.sh windows    also the Windows cross build and Wine (scripts/windows.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  clang-14 libclang-rt-14-dev
  libgtest-dev googletest
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  fonts-wqy-microhei
  xvfb xauth
  dbus-daemon
  tzdata
)

for extra in "$@"; do
  case "$extra" in
    package)
      # cpack's dependency list (dpkg-shlibdeps, file), the icons, the checks, and what the
      # package depends on beyond its libraries.
      packages+=(dpkg-dev file librsvg2-bin lintian desktop-file-utils appstream man-db qt6-translations-l10n) ;;
    windows)
      # mingw-w64 (posix threads), Wine (64-bit) and the locale sources the Wine runs need; the
      # Latin font of the offscreen runs; xdotool and ImageMagick drive and photograph the real
      # program on an X server.
      packages+=(g++-mingw-w64-x86-64-posix wine wine64 locales fonts-dejavu-core xdotool imagemagick nsis) ;;
    *)
      echo "setup: unknown extra '$extra' (package, windows)" >&2
      exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
