#!/usr/bin/env bash
# Runs the program with --help, --version and an unknown option in an
# environment with no display at all: it must answer in Dutch and end,
# without trying to reach a window system. Started to play there (or with a
# display that cannot be reached), it says so in one Dutch line and ends
# with status 1 instead of aborting in Qt's English.
# Usage: check-command-line.sh <program or launcher>
set -euo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
bare=(env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for option in --help -h; do
    status=0
    timeout 20 "${bare[@]}" "$program" "$option" >"$work/out" 2>"$work/err" || status=$?
    [[ $status -eq 0 ]] || fail "$option ends with status $status: $(cat "$work/err")"
    [[ -s $work/err ]] && fail "$option writes to the error output: $(cat "$work/err")"
    head -1 "$work/out" | grep -qx 'Gebruik: onthoudtal \[opties\]' || fail "$option: $(head -1 "$work/out")"
    grep -q -- '--version' "$work/out" || fail "$option does not list --version"
done
for option in --version -v; do
    status=0
    out=$(timeout 20 "${bare[@]}" "$program" "$option" 2>"$work/err") || status=$?
    [[ $status -eq 0 ]] || fail "$option ends with status $status: $(cat "$work/err")"
    [[ $out =~ ^onthoudtal\ [0-9]+(\.[0-9]+)+$ ]] || fail "$option prints '$out'"
done
status=0
timeout 20 "${bare[@]}" "$program" --snel >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "an unknown option ends with status $status, not 1"
grep -q "Onbekende optie 'snel'" "$work/err" || fail "an unknown option is not named: $(cat "$work/err")"
[[ -s $work/out ]] && fail "an unknown option writes to the normal output"

for setting in "no display" "DISPLAY=:987" "WAYLAND_DISPLAY= DISPLAY="; do
    for option in "" --voortgang; do
        extra=()
        [[ $setting == "no display" ]] || read -ra extra <<<"$setting"
        status=0
        timeout 20 "${bare[@]}" "${extra[@]}" "$program" $option >"$work/out" 2>"$work/err" || status=$?
        what="started ${option:-to play} with $setting"
        [[ $status -eq 1 ]] || fail "$what ends with status $status, not 1: $(cat "$work/err")"
        [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$what does not say it in one line: $(cat "$work/err")"
        grep -q 'grafisch bureaublad nodig' "$work/err" || fail "$what says: $(cat "$work/err")"
        [[ -s $work/out ]] && fail "$what writes to the normal output"
    done
done

[[ $failures -eq 0 ]] || exit 1
echo "the command line answers without a display"
