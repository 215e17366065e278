#!/usr/bin/env bash
# Installs the Windows build into a scratch folder and checks that the folder is the whole
# program and nothing else:
#  - exactly the expected files;
#  - every DLL that a program or DLL there imports (objdump -p) is in the folder or is part of
#    Windows; every DLL in the folder is imported by something there or is a Qt plugin;
#  - Qt, loaded from that folder with nothing else on the DLL path, finds its Chinese
#    translation and the Windows platform plugin inside the folder (qt_paths_probe.exe).
# Then it checks itself: a folder with a DLL missing, a DLL too many, a plugin out of place or
# without the translation fails.
#   check-install-tree.sh BUILD_DIR OBJDUMP PROBE_EXE WINE_RUN
set -euo pipefail
build=$1 objdump=$2 probe=$3 wine_run=$4

# The whole folder, in the order of `find | sort`.
expected_files=(
  Qt6Core.dll
  Qt6Gui.dll
  Qt6Widgets.dll
  libgcc_s_seh-1.dll
  libstdc++-6.dll
  libwinpthread-1.dll
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  trailcfg-cli.exe
  trailcfg.exe
  translations/qtbase_zh_CN.qm
)
# Windows's own DLLs that the programs, Qt and the runtime import (lower case).
system_dlls=(
  advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll
  gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll
  shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll
  ws2_32.dll wtsapi32.dll
)
plugin_dirs=(platforms styles)

lower() { tr '[:upper:]' '[:lower:]'; }

# Prints each problem of the program folder $1; fails when there is one.
check_tree() {
  local dir=$1 problems=0 f dll
  local listed
  listed=$(cd "$dir" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  if [ "$listed" != "$(printf '%s\n' "${expected_files[@]}")" ]; then
    echo "the folder's files differ from the expected ones (< expected, > found):"
    diff <(printf '%s\n' "${expected_files[@]}") <(printf '%s\n' "$listed") | grep '^[<>]' || true
    problems=1
  fi

  declare -A present=() imported=()
  while IFS= read -r f; do
    present[$(basename "$f" | lower)]=$f
  done < <(cd "$dir" && find . -type f -iname '*.dll' -printf '%P\n')
  while IFS= read -r f; do
    while IFS= read -r dll; do
      dll=$(printf '%s' "$dll" | lower)
      imported[$dll]=1
      if [ -z "${present[$dll]:-}" ] && ! printf '%s\n' "${system_dlls[@]}" | grep -qxF "$dll" \
         && [[ $dll != api-ms-win-* ]]; then
        echo "$f imports $dll, which is neither in the folder nor part of Windows"
        problems=1
      fi
    done < <("$objdump" -p "$dir/$f" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
  done < <(cd "$dir" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) -printf '%P\n')
  for dll in "${!present[@]}"; do
    f=${present[$dll]}
    if [ -z "${imported[$dll]:-}" ] && ! printf '%s\n' "${plugin_dirs[@]}" | grep -qxF "$(dirname "$f")"; then
      echo "$f is neither imported by anything in the folder nor a Qt plugin"
      problems=1
    fi
    if [ "$(dirname "$f")" != . ] && ! printf '%s\n' "${plugin_dirs[@]}" | grep -qxF "$(dirname "$f")"; then
      echo "$f is in a subfolder where Windows does not look for DLLs"
      problems=1
    fi
  done

  # Qt as the programs load it: the probe beside them, only the folder on the DLL path.
  cp "$probe" "$dir/qt_paths_probe.exe"
  if ! "$wine_run" "$dir/qt_paths_probe.exe" 2>&1; then
    echo "Qt loaded from the folder does not find its files there"
    problems=1
  fi
  rm -f "$dir/qt_paths_probe.exe"
  return $problems
}

scratch=$build/install-tree-check
rm -rf "$scratch"
mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/tree" >"$scratch/install.log"

echo "== the installed folder"
(cd "$scratch/tree" && find . -type f -printf '%P\t%s\n' | LC_ALL=C sort)
if ! check_tree "$scratch/tree"; then
  echo "FAIL: the installed folder is not the program's"
  exit 1
fi

# The check itself: each broken folder must fail, for the reason given.
status=0
broken_case() {
  local name=$1 reason=$2 output
  shift 2
  rm -rf "$scratch/$name"
  cp -a "$scratch/tree" "$scratch/$name"
  (cd "$scratch/$name" && "$@")
  if output=$(check_tree "$scratch/$name"); then
    echo "FAIL: a folder with $name passes the check"
    status=1
  elif ! grep -qF "$reason" <<<"$output"; then
    echo "FAIL: a folder with $name fails without saying '$reason':"
    echo "$output"
    status=1
  else
    echo "ok: a folder with $name fails ($reason)"
  fi
}
broken_case "no-winpthread" "imports libwinpthread-1.dll, which is neither" rm libwinpthread-1.dll
broken_case "qt6test" "Qt6Test.dll is neither imported" cp Qt6Core.dll Qt6Test.dll
broken_case "qwindows-at-top" "qwindows.dll is neither imported" mv platforms/qwindows.dll .
broken_case "no-translation" "qtbase_zh_CN does not load" rm translations/qtbase_zh_CN.qm
exit $status
