#!/usr/bin/env bash
# Renders the application icon's PNG sizes from velmora.svg into hicolor/<size>x<size>/velmora.png.
# Run it after changing the SVG and commit the PNGs with it; rsvg-convert is in librsvg2-bin.
set -euo pipefail
cd "$(dirname "$0")"

for size in 16 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}"
  rsvg-convert --width "${size}" --height "${size}" --output "hicolor/${size}x${size}/velmora.png" velmora.svg
done
