#!/usr/bin/env bash
# The game maps libpq (through its school module) only where the
# administrator set [School] Server=: started without one, neither is in the
# process once its intro is up; with one, both are. The intro is up when the
# audio module is mapped, which the intro loads after the school's turn.
# The class overview and a progress window on the server's copy load the
# module. Prints how many shared objects each start mapped.
# Usage: laadt-libpq.sh <program>
set -euo pipefail
program=$1
work=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the program with $1 as XDG_CONFIG_DIRS, until the object $2 is
# mapped (the game's intro by default); the other arguments are put before
# the program (variables) or after it (after a --). Leaves the objects it
# mapped in $work/mapped.
start_game() {
    local config=$1 until=${2:-onthoudtal-audio\.so}
    shift 2 || shift $#
    local before=() after=()
    while [[ $# -gt 0 && $1 != -- ]]; do before+=("$1"); shift; done
    [[ $# -eq 0 ]] || { shift; after=("$@"); }
    rm -rf "${work:?}/home"
    mkdir -p "$work/home"
    env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work" XDG_CONFIG_DIRS="$config" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='*.debug=false' \
        "${before[@]}" "$program" "${after[@]}" >"$work/out" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        if grep -q "$until" "/proc/$pid/maps" 2>/dev/null; then
            awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u >"$work/mapped"
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            pid=
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/out" >&2
    echo "FAIL: the program did not get as far as mapping $until" >&2
    exit 1
}

mapped() { grep -q "/$1" "$work/mapped"; }

start_game "$work/no-such-folder"
if mapped 'libpq\.so' || mapped 'onthoudtal-school\.so'; then
    echo "FAIL: without a server the game mapped:" >&2
    grep -E 'libpq|onthoudtal-school' "$work/mapped" >&2
    exit 1
fi
echo "without a server: $(wc -l <"$work/mapped") shared objects, no libpq"

# A server nobody listens at: the game must still load its post for it.
mkdir -p "$work/etc/onthoudtal"
printf '[School]\nServer=host=127.0.0.1 port=9 dbname=onthoudtal connect_timeout=1\nKlas=3a\n' \
    >"$work/etc/onthoudtal/onthoudtal.conf"
start_game "$work/etc"
if ! mapped 'libpq\.so' || ! mapped 'onthoudtal-school\.so'; then
    echo "FAIL: with a server set the game did not load its school module and libpq" >&2
    cat "$work/out" >&2
    exit 1
fi
echo "with a server: $(wc -l <"$work/mapped") shared objects, libpq among them"

start_game "$work/no-such-folder" 'onthoudtal-school\.so' -- --klas
echo "the class overview loaded the school module"
start_game "$work/etc" 'onthoudtal-school\.so' ONTHOUDTAL_SERVERKOPIE=1 -- --voortgang
mapped 'onthoudtal-voortgang\.so' || { echo "FAIL: no progress window on the copy" >&2; exit 1; }
echo "the progress window on the server's copy loaded the school module"
