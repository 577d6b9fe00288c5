#!/usr/bin/env bash
# Turns the ABC sources of the game's eight tunes into the MIDI files the
# game plays. With fluidsynth and sox installed it also renders each tune
# offline with the game's soundfont and prints its length and level.
# Usage: make-tunes.sh [output folder]   (default: data/Geluid)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../data/Geluid}"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
mkdir -p "$out"

for source in "$here"/*.abc; do
    name="$(basename "$source" .abc)"
    abc2midi "$source" -o "$out/$name.mid" -silent >/dev/null
    if command -v fluidsynth >/dev/null && command -v sox >/dev/null && [ -f "$soundfont" ]; then
        rendered="$(mktemp --suffix=.wav)"
        fluidsynth -ni -F "$rendered" -r 22050 "$soundfont" "$out/$name.mid" >/dev/null 2>&1
        level="$(sox "$rendered" -n stats 2>&1 | awk '/RMS lev dB/{r=$4} /Pk lev dB/{p=$4} END{print "peak " p " dB, RMS " r " dB"}')"
        printf '%-12s %5.1f s, %s (fluidsynth at its default gain)\n' \
            "$name.mid" "$(soxi -D "$rendered")" "$level"
        rm -f "$rendered"
    else
        printf '%s\n' "$name.mid"
    fi
done
