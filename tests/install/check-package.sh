#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it: the files it lays, and
# that every shared library the program links against comes from a package
# its Depends field names.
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
for path in /usr/bin/onthoudtal /usr/lib/onthoudtal/onthoudtal /usr/lib/onthoudtal/Data/scores1.dat \
    /usr/lib/onthoudtal/Beeld/ /usr/lib/onthoudtal/Geluid/ \
    "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png" "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    grep -qxF "$path" "$work/contents" || fail "the package lays no $path"
done
if grep -q '^/usr/local' "$work/contents"; then fail "the package lays files under /usr/local"; fi

# Every library the program needs must be pulled in by name.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g')
program=$build/programma/onthoudtal
mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
for library in "${needed[@]}"; do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib {print $3}')
    [[ -n $path ]] || { fail "cannot resolve $library"; continue; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
    owner=${owner%%:*}
    [[ -n $owner ]] || { fail "no package owns $path"; continue; }
    grep -qxF "$owner" <<<"$depends" || fail "$library comes from $owner, which Depends does not name"
done

[[ $failures -eq 0 ]] || exit 1
echo "package is complete"
