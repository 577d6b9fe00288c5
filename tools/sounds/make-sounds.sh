#!/usr/bin/env bash
# Synthesises the game's two sound effects with sox:
#   goed.wav  a cheerful rising arpeggio (C E G C) on a plucked, bell-like
#             tone, for a right answer;
#   fout.wav  a gentle falling "oh-oh" on a soft rounded tone, for a wrong
#             answer: friendly, never a buzzer.
# Usage: make-sounds.sh [output folder]   (default: data/Geluid)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../data/Geluid}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
make() { sox -n -r "$rate" -c 1 -b 16 "$@"; }

# goed.wav: four plucked notes 90 ms apart; the last one rings a little
# longer with a soft octave above it, like a small bell.
make "$work/goed0.wav" synth 0.30 pluck C5 fade q 0.004 0.30 0.20
make "$work/goed1.wav" synth 0.30 pluck E5 fade q 0.004 0.30 0.20 pad 0.09
make "$work/goed2.wav" synth 0.30 pluck G5 fade q 0.004 0.30 0.20 pad 0.18
make "$work/goed3a.wav" synth 0.50 pluck C6 fade q 0.004 0.50 0.40 pad 0.27
make "$work/goed3b.wav" synth 0.45 sine C7 fade q 0.01 0.45 0.40 vol 0.15 pad 0.27
sox -m "$work"/goed*.wav "$work/goed-mix.wav"
sox "$work/goed-mix.wav" "$out/goed.wav" highpass 150 lowpass 5000 norm -3 fade q 0 -0 0.05

# fout.wav: two soft notes falling a minor third, the second sinking a bit
# further as it fades, with a slow wobble: "oh-oh".
make "$work/fout0.wav" synth 0.20 sine 392 synth 0.20 sine mix 784 vol 0.9 fade h 0.03 0.20 0.06
make "$work/fout1.wav" synth 0.42 sine 330-294 synth 0.42 sine mix 660-588 tremolo 6 30 \
    fade h 0.03 0.42 0.25 pad 0.22
sox -m "$work/fout0.wav" "$work/fout1.wav" "$work/fout-mix.wav"
sox "$work/fout-mix.wav" "$out/fout.wav" lowpass 2500 norm -7

for sound in goed fout; do
    printf '%s.wav: %s s\n' "$sound" "$(soxi -D "$out/$sound.wav")"
done
