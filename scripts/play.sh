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
    echo "Building the game into build/programma (the first time takes a few minutes; see the README)…"
fi

# The build's output goes to the log; the terminal gets one line that shows
# how far it is, rewritten in place, so that a long first build is not taken
# for a hang. Elsewhere (a pipe, a file) each tenth reached is added to one
# line instead.
show_progress() {
    local line percent=0 reached=-1 step=configuring
    local width=80
    [[ -t 1 ]] && width=$(tput cols 2>/dev/null || echo 80)
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
            # Make's figure (jobs in parallel may report it out of order).
            ((BASH_REMATCH[1] > percent)) && percent=${BASH_REMATCH[1]}
            step=${BASH_REMATCH[2]##* }
        elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
            # Ninja's steps done of all steps.
            percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
            step=${BASH_REMATCH[3]##* }
        elif [[ $line == "-- "* ]]; then
            step=configuring
        else
            continue
        fi
        if [[ -t 1 ]]; then
            step=${step##*/}
            printf -v line 'Building: %3d%%  %s' "$percent" "${step%.o}"
            printf '\r\033[K%s' "${line:0:width-1}"
        elif ((percent / 10 > reached)); then
            ((reached < 0)) && printf 'Building:'
            reached=$((percent / 10))
            printf ' %d%%' "$percent"
        fi
    done
    if [[ -t 1 ]]; then
        printf '\r\033[K'
    elif ((reached >= 0)); then
        printf '\n'
    fi
}

# Configured once: after that the build configures again by itself when a
# CMakeLists.txt has changed, and a configure of our own would only cost time.
configure=(true)
[[ -f build/CMakeCache.txt ]] || configure=(cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
touch "$stamp.new"
: >"$log"
SECONDS=0
if ! {
    "${configure[@]}" &&
        cmake --build build --parallel "$(nproc)" --target onthoudtal
} 2>&1 | show_progress; then
    # Only what went wrong, not the whole build.
    grep -E -A4 "error|Error" "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
    echo "The build failed; its whole output is in $log." >&2
    exit 1
fi
echo "Built in $SECONDS s."
# Dated from before the build: a file changed while it ran counts next time.
mv "$stamp.new" "$stamp"
cd build/programma
exec ./onthoudtal "$@"
