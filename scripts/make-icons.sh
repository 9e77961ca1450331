#!/usr/bin/env bash
# Renders the PNG sizes of the icon theme from the scalable icons in packaging/icons; run it
# after changing an SVG and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
bash ../../scripts/install-deps.sh librsvg2-bin
for icon in morvek-rendomat morvek-tolvix; do
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "png/${size}x${size}"
        rsvg-convert -w "$size" -h "$size" "$icon.svg" -o "png/${size}x${size}/$icon.png"
    done
done
