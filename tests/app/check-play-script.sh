#!/usr/bin/env bash
# scripts/play.sh on a source tree whose game is built and unchanged since:
# it starts the game at once, without running the build tool, and hands its
# options on (here --version, which needs no display).
# Usage: check-play-script.sh <source folder> <built onthoudtal>
set -euo pipefail
source=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/programma"
cp "$source/scripts/play.sh" "$source/scripts/install-deps.sh" "$tree/scripts/"
echo bash >"$tree/scripts/packages-build.txt"
ln -s "$program" "$tree/build/programma/onthoudtal"
touch "$tree/build/CMakeCache.txt"
touch -d '1 minute ago' "$tree/scripts/"*
touch "$tree/build/play-built.stamp"
# A build tool that notes when it is asked, and fails.
mkdir "$work/bin"
printf '#!/bin/sh\necho "cmake $*" >>"%s/cmake-ran"\nexit 1\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"

status=0
out=$(PATH="$work/bin:$PATH" timeout 60 "$tree/scripts/play.sh" --version 2>"$work/err") || status=$?
[[ $status -eq 0 ]] || fail "play.sh --version ends with status $status: $(cat "$work/err")"
[[ $out =~ ^onthoudtal\ [0-9]+(\.[0-9]+)+$ ]] || fail "play.sh --version prints '$out'"
[[ -e $work/cmake-ran ]] && fail "an unchanged build was handed to the build tool: $(cat "$work/cmake-ran")"

# A changed source file is built first.
touch "$tree/scripts/packages-build.txt"
status=0
PATH="$work/bin:$PATH" timeout 60 "$tree/scripts/play.sh" --version >/dev/null 2>"$work/err" || status=$?
grep -q -- '--build build' "$work/cmake-ran" 2>/dev/null || fail "a changed source was not built"
[[ $status -eq 1 ]] || fail "a failed build ends with status $status, not 1"

[[ $failures -eq 0 ]] || exit 1
echo "scripts/play.sh starts an unchanged game at once and hands its options on"
