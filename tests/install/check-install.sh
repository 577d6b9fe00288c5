#!/usr/bin/env bash
# Installs the built program into a temporary prefix with cmake --install and
# checks the tree: the program folder, the launcher, the desktop entry, the
# metainfo and the icons, with the ecosystem's own validators.
# Usage: check-install.sh <build folder> <application id>
set -euo pipefail
build=$1
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    exit 1
}

# One program folder somewhere under the library folder, holding the
# executable and its three data folders.
mapfile -t executables < <(find "$prefix" -path '*/lib*/onthoudtal/onthoudtal' -type f)
[[ ${#executables[@]} -eq 1 ]] || { echo "FAIL: expected one program folder, found: ${executables[*]}" >&2; exit 1; }
program=$(dirname "${executables[0]}")
echo "program folder: ${program#"$prefix"/}"
[[ -x $program/onthoudtal ]] || fail "the program is not executable"
for folder in Beeld Data Geluid; do
    [[ -d $program/$folder ]] || fail "missing $folder in the program folder"
    # Everything the build lays beside the executable is installed.
    if [[ -d $build/programma/$folder ]]; then
        for laid in "$build/programma/$folder"/*; do
            [[ -e $laid ]] || continue
            [[ -f $program/$folder/$(basename "$laid") ]] || fail "$folder/$(basename "$laid") not installed"
        done
    fi
done
# The installed score file is the fresh one from the sources, ten empty
# records, whatever was played in the build folder.
source_scores=$(dirname "$0")/../../data/Data/scores1.dat
cmp -s "$source_scores" "$program/Data/scores1.dat" || fail "Data/scores1.dat differs from the fresh score file"
# Nobody but the owner may write into the installed program folder.
writable=$(find "$program" -perm /022 ! -type l)
[[ -z $writable ]] || fail "group- or world-writable in the program folder: $writable"

# The launcher starts the program from its program folder, also through a
# symbolic link and after the whole tree has been moved.
launcher=$prefix/games/onthoudtal
[[ -x $launcher ]] || fail "no launcher at games/onthoudtal"
mv "$prefix" "$work/moved"
prefix=$work/moved
program=$work/moved/${program#"$work/prefix/"}
launcher=$prefix/games/onthoudtal
mv "$program/onthoudtal" "$work/real-program"
printf '#!/bin/sh\npwd -P\n' >"$program/onthoudtal"
chmod 755 "$program/onthoudtal"
ln -s "$launcher" "$work/linked-launcher"
expected=$(cd "$program" && pwd -P)
for start in "$launcher" "$work/linked-launcher"; do
    started_in=$(cd / && "$start")
    [[ $started_in == "$expected" ]] || fail "$start started the program in '$started_in', not in $expected"
done
mv "$work/real-program" "$program/onthoudtal"
# The launcher hands its arguments on: --help and --version answer through it
# without a display.
"$(dirname "$0")/../app/check-command-line.sh" "$launcher" >/dev/null || fail "the launcher's command line"

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry $app_id.desktop"
[[ -f $metainfo ]] || fail "no metainfo $app_id.metainfo.xml"
if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" | grep -v ': hint: ' >&2 && fail "desktop-file-validate reports problems"
    desktop-file-validate "$desktop" >/dev/null || fail "desktop-file-validate rejects the desktop entry"
    grep -qx 'Categories=Education;Game;KidsGame;' "$desktop" || fail "desktop entry categories"
    grep -qx 'Exec=onthoudtal' "$desktop" || fail "desktop entry does not start the launcher"
    grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry icon"
    grep -qx 'Actions=Voortgang;Klasoverzicht;' "$desktop" || fail "desktop entry has no progress and class actions"
    grep -qx 'Exec=onthoudtal --klas' "$desktop" || fail "class action does not open the class overview"
    grep -qx 'Exec=onthoudtal --voortgang' "$desktop" || fail "progress action does not open the progress window"
fi
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate.log" 2>&1 ||
        { cat "$work/validate.log" >&2; fail "appstreamcli rejects the metainfo"; }
    # Not even a warning; infos and pedantic notes may stand (Debian 12's
    # AppStream does not know the newer <developer> beside <developer_name>).
    if grep -E '^(E|W):' "$work/validate.log" >&2; then fail "appstreamcli warns about the metainfo"; fi
    grep -q '<project_license>GPL-3.0-or-later' "$metainfo" || fail "metainfo names no project licence"
    grep -q '<developer_name>' "$metainfo" || fail "metainfo names no developer"
    homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
    makers=$(sed -n 's|.*website = QStringLiteral("\(.*\)");|\1|p' "$(dirname "$0")/../../screens/Makers.h")
    [[ -n $homepage && $homepage == "$makers" ]] || fail "metainfo home page '$homepage' is not the makers' website '$makers'"
    grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no OARS content rating"
    # The installed tree as a software centre sees it: metainfo, desktop
    # entry and icon belong together.
    appstreamcli validate-tree --no-net "$prefix" >"$work/validate-tree.log" 2>&1 ||
        { cat "$work/validate-tree.log" >&2; fail "appstreamcli rejects the installed tree"; }
fi

# Every fixed size the hicolor theme has for applications, one picture: the
# program's own window icon.
mapfile -t sizes < <(sed -n 's|^\[\([0-9]*\)x[0-9]*/apps\]$|\1|p' /usr/share/icons/hicolor/index.theme)
[[ ${#sizes[@]} -gt 5 ]] || fail "cannot read the sizes of the hicolor theme"
for size in "${sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [[ ! -f $icon ]]; then
        fail "missing ${size}x${size} icon"
        continue
    fi
    # PNG header: width and height as big-endian words at bytes 16 and 20.
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ $dimensions == "${size}x${size}" ]] || fail "${size}x${size} icon is $dimensions"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "missing scalable icon"
cmp -s "$(dirname "$0")/../../tools/pictures/embedded/intro.svg" \
    "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is not the window icon's drawing"
grep -qx 'StartupWMClass=onthoudtal' "$desktop" || fail "desktop entry names no window class"

[[ $failures -eq 0 ]] || exit 1
echo "installed tree is complete"
