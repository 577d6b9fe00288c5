#!/usr/bin/env bash
# Installs what is missing, builds the game alone (the program and its program
# folder; the test suite is left to scripts/test.sh), and starts it from its
# program folder (the music is found under the working folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages-build.txt

mkdir -p build
log=build/play-build.log
if [[ -x build/programma/onthoudtal ]]; then
    echo "Bringing the game in build/programma up to date…"
else
    echo "Building the game into build/programma (the first time takes 2 to 3 minutes on two free cores)…"
fi
if ! {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build --parallel "$(nproc)" --target onthoudtal
} >"$log" 2>&1; then
    # Only what went wrong, not the whole build.
    grep -E -A4 "error|Error" "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
    echo "The build failed; its whole output is in $log." >&2
    exit 1
fi
cd build/programma
exec ./onthoudtal
