#!/usr/bin/env bash
# Installs the Debian packages named in the given lists that are missing.
# Usage: scripts/install-deps.sh scripts/packages-build.txt [more lists…]
set -euo pipefail

wanted=()
for list in "$@"; do
    while read -r package _; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        wanted+=("$package")
    done <"$list"
done

# One question to dpkg for the whole list: asked package by package, the
# check alone held up every start of scripts/play.sh for seconds.
declare -A installed=()
while read -r package state; do
    [[ $state == "install ok installed" ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
