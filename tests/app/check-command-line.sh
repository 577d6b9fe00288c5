#!/usr/bin/env bash
# Runs the program with --help, --version and an unknown option in an
# environment with no display at all: it must answer in Dutch and end,
# without trying to reach a window system.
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

[[ $failures -eq 0 ]] || exit 1
echo "the command line answers without a display"
