#!/usr/bin/env python3
"""Writes data/credits-beeld.txt: where every shipped picture comes from.

Usage: make_credits.py <source root>
"""
import re
import subprocess
import sys
from pathlib import Path

from make_birds import OPENCLIPART, PICTURES

HERE = Path(__file__).resolve().parent
OWN_LICENCE = "CC0-1.0 (own work, dedicated to the public domain)"
OPENCLIPART_LICENCE = ("public domain (Open Clip Art Library's Creative Commons Public Domain "
                       "Dedication, in the package's copyright file)")


def creator(svg: Path) -> str:
    text = svg.read_text(encoding="utf-8", errors="replace")
    match = re.search(r"<dc:creator>.*?<dc:title>([^<]*)</dc:title>", text, re.S)
    return match.group(1).strip() if match and match.group(1).strip() else "author not named in the file"


def package_version() -> str:
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "openclipart-svg"],
                            capture_output=True, text=True)
    return result.stdout.strip() or "unknown version"


def main() -> None:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    version = package_version()
    lines = [
        "Pictures of Onthoudtal: where each one comes from",
        "=================================================",
        "",
        "All pictures are rendered by the scripts in tools/pictures (make_all.sh).",
        "Backgrounds (sky, water, meadow, farm, branch, ice, savanna, coast, jungle)",
        "are drawn by tools/pictures/backgrounds.py; " + OWN_LICENCE + ".",
        "Files of openclipart-svg are named by their path under the package's",
        "openclipart folder.",
        "",
        "Beeld (start and exercise pictures: one bird on a background)",
        "--------------------------------------------------------------",
    ]
    for name, _size, source, background, *_ in PICTURES:
        if source.startswith("oc:"):
            path = source[3:]
            lines.append(f"{name}.jpg")
            lines.append(f"    bird: Debian 12 package openclipart-svg {version}, file svg/{path}")
            lines.append(f"          by {creator(OPENCLIPART / path)}; {OPENCLIPART_LICENCE}")
            lines.append(f"    background '{background}': own work, CC0-1.0")
        else:
            lines.append(f"{name}.jpg")
            lines.append(f"    bird: drawn for this program, tools/pictures/birds/{source}; {OWN_LICENCE}")
            lines.append(f"    background '{background}': own work, CC0-1.0")
    lines += [
        "roofvogel.wmf",
        "    bald eagle drawn for this program (tools/pictures/roofvogel.py), written by our own",
        "    metafile writer tools/pictures/wmfwriter.py; " + OWN_LICENCE,
        "",
        "Built into the program (pictures/)",
        "----------------------------------",
        "veloma.xpm, intro.xpm, info.gif, muziek.gif, muziek2.gif, help.gif, instellen.gif,",
        "sluiten.gif, goed.bmp, fout.bmp, hand.cur: drawn for this program as SVG in",
        "tools/pictures/embedded/ and converted by tools/pictures/make_embedded.py;",
        "licence: " + OWN_LICENCE + ".",
        "",
        "Fonts: the logo's lettering is set in DejaVu Sans (Debian fonts-dejavu-core,",
        "free licence that allows embedding in pictures).",
        "",
    ]
    (root / "data" / "credits-beeld.txt").write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
