#!/usr/bin/env bash
# The CSV export as a Dutch spreadsheet reads it: LibreOffice, headless, with
# the semicolon of Dutch settings, the character set left to the file (its
# byte-order mark) and Dutch as the language of dates and numbers. The files
# read are the ones the window's export is compared with byte for byte.
# Usage: csv-in-libreoffice.sh <fixture folder> <workbook reader>
set -euo pipefail
fixtures=$1
reader=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v soffice >/dev/null || { echo "FAIL: soffice is missing (libreoffice-calc-nogui)" >&2; exit 1; }
cp "$fixtures/export-lotte.csv" "$fixtures/export-zoe.csv" "$work/"
# A profile of its own, so that no running LibreOffice or earlier choice counts.
HOME=$work timeout 600 soffice -env:UserInstallation="file://$work/profiel" --headless \
    --convert-to xlsx --infilter="CSV:59,34,,1,,1043" --outdir "$work/uit" \
    "$work/export-lotte.csv" "$work/export-zoe.csv" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }
/usr/bin/python3 - "$reader" "$work/uit" <<'PY'
import json, subprocess, sys
reader, uit = sys.argv[1], sys.argv[2]
def cellen(naam):
    blad = json.loads(subprocess.check_output(["/usr/bin/python3", reader, f"{uit}/{naam}.xlsx"]))[0]
    return [[(c["type"], c["waarde"]) for c in rij] for rij in blad["rijen"]]
fouten = []
def moet(ok, wat):
    if not ok:
        fouten.append(wat)
lotte, zoe = cellen("export-lotte"), cellen("export-zoe")
try:
  for naam, rijen in (("lotte", lotte), ("zoe", zoe)):
      moet(all(len(rij) == 15 for rij in rijen), f"{naam}: not 15 columns in every row: {rijen[:2]}")
      moet(rijen[0][0] == ("s", "tijdstip"), f"{naam}: first header cell {rijen[0][0]!r}")
      moet(rijen[1][0][0] == "d", f"{naam}: the time is no date: {rijen[1][0]!r}")
  moet(lotte[1][0][1] == "2026-03-02T16:00:00", f"lotte: time {lotte[1][0]!r}")
  moet(lotte[1][9] == ("n", 1234) and lotte[1][10] == ("s", "ja"), f"lotte: {lotte[1]!r}")
  moet(zoe[1][1] == ("s", 'Zo\u00eb "Tijger", de 2e'), f"zoe: name {zoe[1][1]!r}")
  moet(zoe[2][9] == ("s", "'=1+1"), f"zoe: formula typed {zoe[2][9]!r}")
except IndexError:
  fouten.append(f"cells missing: {lotte[:2]!r}")
for fout in fouten:
    print("FAIL:", fout, file=sys.stderr)
sys.exit(1 if fouten else 0)
PY
echo "the CSV export opens column by column in a Dutch spreadsheet"
