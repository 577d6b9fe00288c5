#!/usr/bin/env bash
# The installed program, as a player without write access to it starts it:
# installs into a temporary prefix, makes the program folder read-only and
# plays the end-to-end game through the launcher. The scores must land in the
# player's data folder, the laid-down score file untouched.
# Usage: installed-e2e.sh <build folder> <screenshots folder>
set -euo pipefail
build=$1
screenshots=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
program=$(dirname "$(find "$work/prefix" -path '*/onthoudtal/onthoudtal' -type f)")
cp "$program/Data/scores1.dat" "$work/laid-down-scores1.dat"
chmod -R a-w "$program"

# root may write anywhere: play as the unprivileged user nobody instead.
player=()
if [[ $(id -u) -eq 0 ]]; then
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# The checkout may lie in a folder the player cannot enter (root's home).
mkdir "$work/harness"
cp "$here"/*.py "$work/harness/"
chmod -R a+rX "$work/harness"
mkdir -m 777 "$work/shots"
mkdir -m 1777 "$work/tmp"
status=0
cd "$work"
TMPDIR=$work/tmp "${player[@]}" /usr/bin/python3 "$work/harness/e2e.py" --launcher "$work/prefix/games/onthoudtal" \
    --program-folder "$program" --screenshots "$work/shots/kept" || status=$?
if [[ -d $work/shots/kept ]]; then
    rm -rf "$screenshots"
    cp -r "$work/shots/kept" "$screenshots"
fi
cmp -s "$program/Data/scores1.dat" "$work/laid-down-scores1.dat" ||
    { echo "FAIL: the installed score file was changed" >&2; status=1; }
exit $status
