#!/bin/sh
# Renders every picture of the game from its sources in this folder, then
# lays them all on a contact sheet.
#   tools/pictures/make_all.sh [build folder]     (default: build-pictures)
# Needs the packages of packages.txt, CMake and Qt's development files.
# Writes pictures/*, data/Beeld/*, tests/platform/fixtures/* and
# <build folder>/contact-sheet.png (plus contact-sheet-klein.png).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-pictures}
python=${PYTHON:-/usr/bin/python3}
mkdir -p "$build"
cd "$here"
"$python" make_embedded.py "$root"
"$python" make_birds.py "$root"
"$python" roofvogel.py "$root" "$build/roofvogel-svg.svg"
"$python" make_fixtures.py "$root"
# The bird of prey goes on the sheet as the program's own reader draws it.
cmake -S wmfrender -B "$build/wmfrender" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/wmfrender" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/wmfrender/wmfrender" "$root/data/Beeld/roofvogel.wmf" \
    "$build/roofvogel.png" 377 313
"$python" make_credits.py "$root"
"$python" contact_sheet.py "$root" "$build/contact-sheet.png" "$build/roofvogel.png"
echo "contact sheet: $build/contact-sheet.png"
