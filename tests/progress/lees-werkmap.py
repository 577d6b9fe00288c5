#!/usr/bin/python3
"""Reads a workbook with openpyxl, a reader independent of the writer, and
prints what a spreadsheet program would find in it as JSON: per sheet (in
order) its frozen cell, column widths, page setup and every cell's type and
value."""
import json
import sys

import openpyxl

boek = openpyxl.load_workbook(sys.argv[1])
uit = []
for blad in boek.worksheets:
    rijen = []
    for rij in blad.iter_rows():
        cellen = []
        for cel in rij:
            waarde = cel.value
            if hasattr(waarde, "isoformat"):
                waarde = waarde.isoformat()
            cellen.append({"type": cel.data_type, "waarde": waarde,
                           "opmaak": cel.number_format, "vet": bool(cel.font and cel.font.b)})
        rijen.append(cellen)
    breedtes = {k: d.width for k, d in blad.column_dimensions.items() if d.width}
    pagina = blad.page_setup
    afdruk = {"stand": pagina.orientation, "papier": pagina.paperSize,
              "breed": pagina.fitToWidth, "hoog": pagina.fitToHeight,
              "passend": bool(blad.sheet_properties.pageSetUpPr and
                              blad.sheet_properties.pageSetUpPr.fitToPage),
              "kop": blad.print_title_rows}
    uit.append({"naam": blad.title, "bevroren": blad.freeze_panes, "breedtes": breedtes,
                "afdruk": afdruk, "rijen": rijen})
json.dump(uit, sys.stdout, ensure_ascii=False)
