#!/usr/bin/env bash
# The package's maintainer scripts for the shared top 10, run against a
# temporary tree instead of the system: installing makes the helper setgid
# games and lays the folder with its first score file; installing again never
# touches a list that exists, nor an administrator's dpkg-statoverride;
# purging removes the folder. Needs root (exit 77: skipped).
# Usage: check-maintainer-scripts.sh <build folder> <fresh score file>
set -euo pipefail
build=$1
fresh_source=$2

if [[ $(id -u) -ne 0 ]]; then
    echo "needs root to give files the games group; skipped"
    exit 77
fi
getent group games >/dev/null || { echo "no games group; skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work/lib"
helper=$work/lib/onthoudtal-scores
fresh=$work/lib/scores1.dat
folder=$work/games/onthoudtal
printf '#!/bin/sh\n' >"$helper"
chmod 0755 "$helper"
cp "$fresh_source" "$fresh"
mkdir -p "$work/games"

# The scripts as configured, pointed at the temporary tree.
for script in postinst postrm; do
    sed -e "s|^helper=.*|helper='$helper'|" -e "s|^folder=.*|folder='$folder'|" \
        -e "s|^fresh=.*|fresh='$fresh'|" "$build/packaging/debian/$script" >"$work/$script"
    chmod 0755 "$work/$script"
done
mode() { stat -c '%a %U:%G' "$1"; }

"$work/postinst" configure
[[ $(mode "$helper") == "2755 root:games" ]] || fail "helper is $(mode "$helper")"
[[ $(mode "$folder") == "2775 root:games" ]] || fail "folder is $(mode "$folder")"
[[ $(mode "$folder/scores1.dat") == "664 root:games" ]] || fail "score file is $(mode "$folder/scores1.dat")"
cmp -s "$fresh" "$folder/scores1.dat" || fail "the first score file is not the fresh one"
for file in scores1.dat.nieuw scores1.lock; do
    [[ $(mode "$folder/$file") == "664 root:games" ]] || fail "$file is $(mode "$folder/$file")"
done

# An upgrade keeps the children's list.
printf '"Anna",40,2\r\n' >"$folder/scores1.dat"
"$work/postinst" configure 1.0
[[ $(cat "$folder/scores1.dat") == $'"Anna",40,2\r' ]] || fail "an upgrade replaced the list"

# Removing keeps it; purging removes it.
"$work/postrm" remove
[[ -e "$folder/scores1.dat" ]] || fail "removing deleted the list"
"$work/postrm" purge
[[ ! -e "$folder" ]] || fail "purging left the folder"

[[ $failures -eq 0 ]] || exit 1
echo "maintainer scripts lay, keep and purge the shared top 10"
