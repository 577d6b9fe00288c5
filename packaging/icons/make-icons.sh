#!/usr/bin/env bash
# Renders the hicolor PNG icons from the program's own window icon, the
# robin of tools/pictures/embedded/intro.svg, so that the menu, the software
# centre and every window show the same picture. Needs the packages in
# packages.txt; the PNGs are committed, so the build does not need them.
set -euo pipefail
cd "$(dirname "$0")"
source=../../tools/pictures/embedded/intro.svg
# Every fixed size of the hicolor theme's apps folders.
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$source" -o "${size}x${size}/onthoudtal.png"
done
