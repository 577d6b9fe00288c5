#!/usr/bin/env bash
# The package's maintainer scripts for the shared top 10, run against a
# temporary tree instead of the system: installing makes the helper setgid
# games and lays the folder with its list, spares and lock, the lock closed
# to every other account; installing again lays what is missing, gives an
# older install's files back to root and never touches the list's contents;
# an administrator's dpkg-statoverride is respected, also for a folder made
# anew; purging removes the folder. Needs root (exit 77: skipped).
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

# The administrator's overrides, as dpkg-statoverride lists them, instead of
# the system's.
overrides=$work/overrides
: >"$overrides"
mkdir -p "$work/bin"
printf '#!/bin/sh\n[ "$1" = --list ] && awk -v path="$2" %s "%s"\n' \
    "'\$4 == path { print; found = 1 } END { exit !found }'" "$overrides" >"$work/bin/dpkg-statoverride"
chmod 0755 "$work/bin/dpkg-statoverride"
export PATH=$work/bin:$PATH
chmod 0755 "$work" "$work/games"

"$work/postinst" configure
[[ $(mode "$helper") == "2755 root:games" ]] || fail "helper is $(mode "$helper")"
[[ $(mode "$folder") == "2775 root:games" ]] || fail "folder is $(mode "$folder")"
[[ $(mode "$folder/scores1.dat") == "664 root:games" ]] || fail "score file is $(mode "$folder/scores1.dat")"
cmp -s "$fresh" "$folder/scores1.dat" || fail "the first score file is not the fresh one"
for file in scores1.dat.nieuw scores1.dat.nieuw2 scores1.dat.nieuw3; do
    [[ $(mode "$folder/$file") == "664 root:games" ]] || fail "$file is $(mode "$folder/$file")"
done
[[ $(mode "$folder/scores1.lock") == "660 root:games" ]] || fail "the lock is $(mode "$folder/scores1.lock")"

# Another account reads the list but cannot open the lock, so cannot hold it
# to block every save.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${nobody[@]}" cat "$folder/scores1.dat" >/dev/null || fail "another account cannot read the list"
if "${nobody[@]}" flock -s -n "$folder/scores1.lock" true 2>/dev/null; then
    fail "another account can hold the lock"
fi

# An upgrade keeps the children's list and lays what is missing; an older
# install's open lock is closed, and a list an account owned (an older helper
# made it) is replaced by root's copy of it.
printf '"Anna",40,2\r\n' >"$folder/scores1.dat"
chown 65534:65534 "$folder/scores1.dat"
chmod 0666 "$folder/scores1.dat"
old_list=$(stat -c %i "$folder/scores1.dat")
chmod 0664 "$folder/scores1.lock"
rm "$folder/scores1.dat.nieuw" "$folder/scores1.dat.nieuw2" "$folder/scores1.dat.nieuw3"
target=$work/someone-elses
printf 'x\n' >"$target"
chmod 0600 "$target"
ln -s "$target" "$folder/scores1.dat.nieuw"
"$work/postinst" configure 1.0
[[ $(cat "$folder/scores1.dat") == $'"Anna",40,2\r' ]] || fail "an upgrade replaced the list"
[[ $(mode "$folder/scores1.dat") == "664 root:games" ]] || fail "upgraded list is $(mode "$folder/scores1.dat")"
[[ $(stat -c %i "$folder/scores1.dat") != "$old_list" ]] || fail "the account's list file stayed"
[[ $(mode "$folder/scores1.lock") == "660 root:games" ]] || fail "upgraded lock is $(mode "$folder/scores1.lock")"
for file in scores1.dat.nieuw2 scores1.dat.nieuw3; do
    [[ $(mode "$folder/$file") == "664 root:games" ]] || fail "upgrade left $file $(mode "$folder/$file")"
done
[[ -L "$folder/scores1.dat.nieuw" && $(mode "$target") == "600 root:root" ]] ||
    fail "a link at a spare's name was followed"
rm "$folder/scores1.dat.nieuw"

# Every configuration lays a missing list.
rm "$folder/scores1.dat"
"$work/postinst" configure 1.0
cmp -s "$fresh" "$folder/scores1.dat" || fail "a missing list was not laid again"

# Removing keeps it; purging removes it.
"$work/postrm" remove
[[ -e "$folder/scores1.dat" ]] || fail "removing deleted the list"
"$work/postrm" purge
[[ ! -e "$folder" ]] || fail "purging left the folder"

# An administrator's override counts for a folder made anew too (a group
# given by number as well), and the files take the group the helper is
# overridden to.
if getent group nogroup >/dev/null; then
    games=$(getent group games | cut -d: -f3)
    printf 'root nogroup 2750 %s\nroot #%s 2770 %s\n' "$helper" "$games" "$folder" >"$overrides"
    "$work/postinst" configure
    [[ $(mode "$folder") == "2770 root:games" ]] || fail "overridden new folder is $(mode "$folder")"
    [[ $(mode "$folder/scores1.lock") == "660 root:nogroup" ]] ||
        fail "lock under an overridden helper is $(mode "$folder/scores1.lock")"
    [[ $(mode "$helper") == "2755 root:games" ]] || fail "an overridden helper was changed"
fi

[[ $failures -eq 0 ]] || exit 1
echo "maintainer scripts lay, keep, repair and purge the shared top 10"
