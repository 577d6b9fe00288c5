#!/usr/bin/env bash
# Installs what is missing, builds the game alone (the program and its program
# folder; the test suite is left to scripts/test.sh), and starts it from its
# program folder (the music is found under the working folder). Options are
# handed on to the game: scripts/play.sh --voortgang opens the progress window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages-build.txt

mkdir -p build
log=build/play-build.log
stamp=build/play-built.stamp
# With no file of the sources changed since the last build by this script,
# the build is skipped: even finding everything up to date costs the build
# tool seconds (every target's generated-code check).
if [[ -x build/programma/onthoudtal && -f $stamp ]] &&
    [[ -z $(find . \( -path ./build -o -path ./.git \) -prune -o -newer "$stamp" -print -quit) ]]; then
    cd build/programma
    exec ./onthoudtal "$@"
fi
if [[ -x build/programma/onthoudtal ]]; then
    echo "Bringing the game in build/programma up to date…"
else
    echo "Building the game into build/programma (the first time takes 2 to 3 minutes on two free cores)…"
fi
# Configured once: after that the build configures again by itself when a
# CMakeLists.txt has changed, and a configure of our own would only cost time.
configure=(true)
[[ -f build/CMakeCache.txt ]] || configure=(cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
touch "$stamp.new"
if ! {
    "${configure[@]}" &&
        cmake --build build --parallel "$(nproc)" --target onthoudtal
} >"$log" 2>&1; then
    # Only what went wrong, not the whole build.
    grep -E -A4 "error|Error" "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
    echo "The build failed; its whole output is in $log." >&2
    exit 1
fi
# Dated from before the build: a file changed while it ran counts next time.
mv "$stamp.new" "$stamp"
cd build/programma
exec ./onthoudtal "$@"
