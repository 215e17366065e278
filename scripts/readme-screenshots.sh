#!/bin/bash
# Refreshes README's screenshot set (docs/screenshots) from the pictures the test run takes of
# every page (build/default/screenshots): the main window and the three pages of a 4G model with
# the Email channel, in English and Chinese, at 1366x768 and at 2x on 1920x1080.
#   bash scripts/readme-screenshots.sh     (after `ctest --preset default -R screenshots`)
set -euo pipefail
cd "$(dirname "$0")/.."
from=build/default/screenshots
to=docs/screenshots
mkdir -p "$to"
pages=(main:main-window camsetup-M6:camera-setup wireless-4G-email:wireless-setup send-4G-email:send-settings)
for page in "${pages[@]}"; do
  for lang in en zh; do
    for size in 1366x768:1x 1080p-2x:2x; do
      picture="$from/${page%%:*}-$lang-${size%%:*}.png"
      if [ ! -f "$picture" ]; then
        echo "readme-screenshots: $picture is missing: run ctest --preset default -R screenshots first" >&2
        exit 1
      fi
      cp "$picture" "$to/${page##*:}-$lang-${size##*:}.png"
    done
  done
done
echo "readme-screenshots: ${#pages[@]} pages x 2 languages x 2 scales in $to"
