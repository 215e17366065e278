#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, desktop-file-validate, appstreamcli validate),
# unpacks it into a scratch root and runs what it installed: trailcfg-cli models, and
# trailcfg offscreen until its main window is painted (Qt's own painting log says so; the
# program itself prints nothing), then ends it.
#   packaging/test-package.sh            build with the 'package' preset, then check
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf 'package: %s\n' "$*"; }
fail() { printf 'package: FAIL: %s\n' "$*" >&2; exit 1; }

bash scripts/setup.sh package
cmake --preset package >/dev/null
cmake --build --preset package
version=$(sed -n 's/^project(trailcfg VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
deb="build/package/trailcfg_${version}_$(dpkg --print-architecture).deb"
rm -f build/package/trailcfg_*.deb
(cd build/package && cpack >/dev/null)
[ -f "$deb" ] || fail "no package $deb"
say "built $deb"

# lintian: no error and no warning (informational and pedantic tags are listed, not fatal).
lintian_status=0
lintian_out=$(lintian --pedantic --fail-on error,warning "$deb" 2>&1) || lintian_status=$?
printf '%s\n' "$lintian_out" | grep -v '^running with root privileges' | sed '/^$/d;s/^/lintian: /' || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings (exit $lintian_status)"
say "lintian: no error, no warning"

root=$(mktemp -d /tmp/trailcfg-package-XXXXXX)
xdg=$(mktemp -d /tmp/trailcfg-package-xdg-XXXXXX)
chmod 0700 "$xdg"
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$root" "$xdg"
}
trap cleanup EXIT
dpkg -x "$deb" "$root"

for f in usr/bin/trailcfg usr/bin/trailcfg-cli usr/share/applications/org.trailcfg.trailcfg.desktop \
         usr/share/metainfo/org.trailcfg.trailcfg.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.trailcfg.trailcfg.svg \
         usr/share/icons/hicolor/48x48/apps/org.trailcfg.trailcfg.png \
         usr/share/icons/hicolor/256x256/apps/org.trailcfg.trailcfg.png \
         usr/share/man/man1/trailcfg.1.gz usr/share/man/man1/trailcfg-cli.1.gz usr/share/doc/trailcfg/copyright \
         usr/share/bash-completion/completions/trailcfg-cli; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
desktop-file-validate "$root/usr/share/applications/org.trailcfg.trailcfg.desktop" || fail "desktop-file-validate"
say "desktop-file-validate: no error"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.trailcfg.trailcfg.metainfo.xml" || fail "appstreamcli validate"
for page in trailcfg trailcfg-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
say "man pages: no warning"

# The installed CLI.
models=$("$root/usr/bin/trailcfg-cli" models) || fail "installed trailcfg-cli models exited $?"
printf '%s\n' "$models" | grep -q 'QOR-M1' || fail "installed trailcfg-cli models does not list QOR-M1"
say "installed trailcfg-cli models: $(printf '%s\n' "$models" | wc -l) lines"

# The installed program, offscreen, until its main window is painted.
log="$root/trailcfg.log"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$xdg" QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$root/usr/bin/trailcfg" >"$log" 2>&1 </dev/null &
pid=$!
shown=
for _ in $(seq 1 200); do
  if grep -q 'top level MainWindow.*needing flush' "$log"; then shown=yes; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$shown" ] || { tail -n 20 "$log" >&2; fail "the installed trailcfg did not show its main window"; }
sleep 0.5
kill -0 "$pid" 2>/dev/null || { tail -n 20 "$log" >&2; fail "the installed trailcfg ended after showing its main window"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
say "installed trailcfg showed its main window offscreen and kept running"
echo "package: 1 passed, 0 failed"
