#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it: the files it lays, that
# every shared library the program and its modules link against comes from a
# package its
# Depends field names and that it names no other, lintian, the manual pages,
# the changelog and the copyright file.
# Usage: check-package.sh <build folder> <application id>
set -euo pipefail
build=$1
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    exit 1
}
mapfile -t packages < <(find "$work/out" -maxdepth 1 -name 'onthoudtal_*.deb')
[[ ${#packages[@]} -eq 1 ]] || { echo "FAIL: expected one onthoudtal_*.deb, found ${#packages[@]}" >&2; exit 1; }
deb=${packages[0]}
echo "package: $(basename "$deb")"

[[ $(dpkg-deb -f "$deb" Package) == onthoudtal ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "package section"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/games/onthoudtal /usr/lib/onthoudtal/onthoudtal /usr/lib/onthoudtal/onthoudtal-audio.so \
    /usr/lib/onthoudtal/onthoudtal-voortgang.so /usr/lib/onthoudtal/onthoudtal-school.so \
    /usr/lib/onthoudtal/Data/scores1.dat /usr/share/onthoudtal/onthoudtal-school.sql \
    /usr/lib/onthoudtal/Beeld/ /usr/lib/onthoudtal/Geluid/ \
    "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png" "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    grep -qxF "$path" "$work/contents" || fail "the package lays no $path"
done
if grep -q '^/usr/local' "$work/contents"; then fail "the package lays files under /usr/local"; fi

# Every library the program or one of its modules needs must be pulled in
# by name.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g')
program=$build/programma/onthoudtal
mapfile -t elves < <(readlink -f "$program" "$build"/programma/onthoudtal-*.so)
mapfile -t needed < <(readelf -d "${elves[@]}" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
for library in "${needed[@]}"; do
    # The dynamic loader is listed by its path alone.
    path=$(for elf in "${elves[@]}"; do ldd "$elf"; done |
        awk -v lib="$library" '$1 == lib {print $3} $1 ~ ("/" lib "$") {print $1}' | head -n 1)
    [[ -n $path ]] || { fail "cannot resolve $library"; continue; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
    owner=${owner%%:*}
    [[ -n $owner ]] || { fail "no package owns $path"; continue; }
    grep -qxF "$owner" <<<"$depends" || fail "$library comes from $owner, which Depends does not name"
done

# The libraries named are exactly those dpkg-shlibdeps finds, each at least
# at the version it asks; besides them only what the program reads at run
# time: fonts for Arial and the metafile reader, the soundfont for the music,
# Qt's SQLite driver for the progress history.
mkdir -p "$work/shlibs/debian"
printf 'Source: onthoudtal\n\nPackage: onthoudtal\nArchitecture: any\n' >"$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${elves[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[[ -n $shlibs ]] || fail "dpkg-shlibdeps found nothing"
declared=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//')
while read -r wanted; do
    [[ -z $wanted ]] && continue
    name=${wanted%% *}
    entry=$(awk -v name="$name" '$1 == name' <<<"$declared")
    if [[ -z $entry ]]; then fail "Depends does not name $wanted"; continue; fi
    if [[ $wanted == *'(>='* ]]; then
        need=$(sed 's/.*(>= *\(.*\))/\1/' <<<"$wanted")
        have=$(sed -n 's/.*(>= *\(.*\))/\1/p' <<<"$entry")
        [[ -n $have ]] && dpkg --compare-versions "$have" ge "$need" ||
            fail "Depends has '$entry', the program needs $wanted"
    fi
done < <(tr ',' '\n' <<<"$shlibs" | sed 's/^ *//')
while read -r entry; do
    name=${entry%% *}
    case $name in
        fonts-urw-base35 | fonts-liberation | timgm6mb-soundfont | libqt6sql6-sqlite) ;;
        *) tr ',' '\n' <<<"$shlibs" | awk -v name="$name" '$1 == name {found = 1} END {exit !found}' ||
            fail "Depends names $name, which the program does not need" ;;
    esac
done <<<"$declared"
[[ $(dpkg-deb -f "$deb" Recommends) == "qt6-wayland, qt6-translations-l10n" ]] ||
    fail "the package does not recommend Qt's Wayland plugin and Qt's translations"

# Debian's own checker: no error and no warning.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { grep -v 'running with root privileges' "$work/lintian.log" >&2; fail "lintian finds errors or warnings"; }
grep -E '^(I|X|P):' "$work/lintian.log" || true

# The documents: manual pages that man reads without a warning, the
# changelog of this version, the copyright file as the credits give it.
dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/onthoudtal
for page in usr/share/man/man6/onthoudtal.6.gz usr/share/man/en/man6/onthoudtal.6.gz; do
    if [[ ! -f $work/root/$page ]]; then
        fail "the package lays no /$page"
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/$page" 2>&1 >"$work/page.txt") ||
        fail "man cannot read /$page"
    [[ -z $warnings ]] || fail "/$page: $warnings"
    for needed in -h --help -v --version --voortgang --klas GedeeldeMap Server=service=onthoudtal voortgang.sqlite scores1.dat XDG_DATA_HOME 'rm ~/.local/share/onthoudtal/scores1.dat' \
        /usr/games/onthoudtal /usr/lib/onthoudtal/Data/Help.txt; do
        grep -qF -- "$needed" "$work/page.txt" || fail "/$page does not mention $needed"
    done
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$work/root/usr/share/man/man6/onthoudtal.6.gz" 2>/dev/null |
    grep -q '^OPTIES' || fail "the manual page in man6 is not the Dutch one"
[[ -f $doc/changelog.gz ]] || fail "the package lays no changelog"
logged=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -SVersion 2>/dev/null || true)
[[ $logged == "$(dpkg-deb -f "$deb" Version)" ]] ||
    fail "the changelog's latest version '$logged' is not the package's $(dpkg-deb -f "$deb" Version)"
"$(dirname "$0")/../../packaging/make-copyright.py" --check >&2 || fail "the copyright file does not follow the credits"
cmp -s "$(dirname "$0")/../../packaging/copyright" "$doc/copyright" || fail "the package lays another copyright file"
[[ -x $work/root/usr/games/onthoudtal ]] || fail "no launcher in /usr/games"

[[ $failures -eq 0 ]] || exit 1
echo "package is complete"
