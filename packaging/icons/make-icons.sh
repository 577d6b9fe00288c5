#!/usr/bin/env bash
# Renders the hicolor PNG icons from onthoudtal.svg (drawn for this game).
# Needs the packages in packages.txt; the PNGs are committed, so the build
# does not need them.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" onthoudtal.svg -o "${size}x${size}/onthoudtal.png"
done
