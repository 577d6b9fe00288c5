#!/usr/bin/env bash
# Renders the ten Dutch digits the game speaks when a number is heard instead
# of seen, with Debian's espeak-ng and its own Dutch voice (no download):
#   cijfer0.wav … cijfer9.wav                  a digit within the number,
#                                              level, as before a comma;
#   cijfer0-laatste.wav … cijfer9-laatste.wav  the last digit, falling, as
#                                              at the end of a sentence.
# Each is cut to the spoken sound, well under the second between two digits.
# Usage: make-digits.sh [output folder]   (default: data/Geluid)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../data/Geluid}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

woorden=(nul een twee drie vier vijf zes zeven acht negen)
# A little slower than espeak-ng's default, for young listeners.
spreek() { espeak-ng -v nl -s 140 -p 50 -w "$1" "$2"; }
# Silence cut at both ends, one channel at 22050 Hz, peaks at -3 dB, a short
# fade so that no click is heard.
maak() {
    sox -R "$1" -r 22050 -c 1 -b 16 "$work/kort.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
    sox -R "$work/kort.wav" "$2" norm -3 fade q 0.005 -0 0.02
}
# The last digit falls further than espeak-ng's full stop alone makes it:
# three semitones over its second half, as spoken digit-span tests end.
laat_vallen() {
    local duur
    local buiging
    duur="$(soxi -D "$1")"
    buiging="$(awk -v d="$duur" 'BEGIN { printf "%.3f,-300,%.3f", d * 0.4, d * 0.55 }')"
    sox -R "$1" "$work/val.wav" gain -3 bend "$buiging" norm -3
    mv "$work/val.wav" "$1"
}

for cijfer in "${!woorden[@]}"; do
    woord="${woorden[$cijfer]}"
    # "een" alone is read as the article; the digit is "één".
    [ "$cijfer" = 1 ] && woord="één"
    spreek "$work/midden.wav" "$woord,"
    spreek "$work/laatste.wav" "$woord."
    maak "$work/midden.wav" "$out/cijfer$cijfer.wav"
    maak "$work/laatste.wav" "$out/cijfer$cijfer-laatste.wav"
    laat_vallen "$out/cijfer$cijfer-laatste.wav"
done

for f in "$out"/cijfer*.wav; do
    printf '%s %ss\n' "$(basename "$f")" "$(soxi -D "$f")"
done
