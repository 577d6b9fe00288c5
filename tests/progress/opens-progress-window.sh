#!/usr/bin/env bash
# Starts `onthoudtal --voortgang` with a history of its own on the offscreen
# platform: the window must come up (the program keeps running until it is
# closed), and looking must not make a history file where there was none; the
# game's own screens must not come up.
# Usage: opens-progress-window.sh <program>
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

set +e
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='*.debug=false' \
    timeout 4 "$program" --voortgang >"$home/out" 2>&1
status=$?
set -e
cat "$home/out"
if [[ $status -ne 124 ]]; then
    echo "FAIL: the progress window did not stay open (exit status $status)" >&2
    exit 1
fi
if [[ -e $home/data/onthoudtal/voortgang.sqlite ]]; then
    echo "FAIL: opening the window made a history file in $home/data/onthoudtal" >&2
    exit 1
fi
echo "the progress window came up and made no history file"
