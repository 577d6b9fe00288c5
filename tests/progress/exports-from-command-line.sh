#!/usr/bin/env bash
# `onthoudtal --voortgang-export FILE [--kind NAAM]` as a script runs it: no
# display, no platform chosen. It writes a workbook or CSV by the extension
# and ends 0; an unknown extension, an unwritable file or an unknown child
# give one Dutch line on the error output and end 1. Looking makes no history.
# Usage: exports-from-command-line.sh <program>
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
run() {
    status=0
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" LC_ALL=C.UTF-8 \
        timeout 30 "$program" "$@" >"$home/out" 2>"$home/err" || status=$?
}

run --voortgang-export "$home/alles.csv"
[[ $status -eq 0 ]] || fail "the CSV export ends with $status: $(cat "$home/err")"
[[ -s $home/err || -s $home/out ]] && fail "the CSV export says something: $(cat "$home/out" "$home/err")"
head -1 "$home/alles.csv" | grep -q $'^\xef\xbb\xbftijdstip;naam;' || fail "no CSV header in $home/alles.csv"

run --voortgang-export "$home/alles.xlsx"
[[ $status -eq 0 ]] || fail "the workbook export ends with $status: $(cat "$home/err")"
sheets=$(/usr/bin/python3 -c 'import sys, openpyxl; print(openpyxl.load_workbook(sys.argv[1]).sheetnames)' \
    "$home/alles.xlsx") || fail "the workbook cannot be read"
[[ $sheets == "['Samenvatting']" ]] || fail "an empty history's workbook holds $sheets"

[[ -e $home/data/onthoudtal/voortgang.sqlite ]] && fail "the export made a history file"

check_error() {
    local what=$1 pattern=$2
    shift 2
    run "$@"
    [[ $status -eq 1 ]] || fail "$what ends with $status, not 1"
    [[ $(wc -l <"$home/err") -eq 1 ]] || fail "$what does not give one line: $(cat "$home/err")"
    grep -q "^onthoudtal: .*$pattern" "$home/err" || fail "$what says: $(cat "$home/err")"
}
check_error "an unknown extension" "onbekende soort bestand" --voortgang-export "$home/alles.txt"
[[ -e $home/alles.txt ]] && fail "an unknown extension still wrote a file"
check_error "an unwritable file" "kon niet geschreven worden" --voortgang-export "$home/geen/map.xlsx"
check_error "an unwritable CSV" "kon niet geschreven worden" --voortgang-export "$home/geen/map.csv"
check_error "an unknown child" "geen geschiedenis van Noor" --voortgang-export "$home/noor.csv" --kind Noor
check_error "a report of nothing" "niets om af te drukken" --voortgang-rapport "$home/leeg.pdf"
check_error "a report not in PDF" "kies een naam op .pdf" --voortgang-rapport "$home/rapport.txt"
check_error "a report of an unknown child" "geen geschiedenis van Noor" --voortgang-rapport "$home/noor.pdf" --kind Noor
[[ -e $home/leeg.pdf || -e $home/noor.pdf ]] && fail "a failed report left a file"

[[ $failures -eq 0 ]] || exit 1
echo "the history is exported from the command line without a display"
