#!/usr/bin/env python3
"""Writes the small metafiles the reader's tests draw, into
tests/platform/fixtures:

- shapes.wmf: on white, a red rectangle on the left half and a filled blue
  ellipse on the right half (200 x 100 units, placeable);
- shapes-bare.wmf: the same without the placeable header;
- text-and-bitmap.wmf: black text over a 2 x 2 bitmap, red above, blue below;
- pie.wmf: on white, a green quarter pie, counter-clockwise from three
  o'clock to twelve o'clock, so it fills the upper right quarter;
- pie-wide.wmf: on white, a green slice of a 200 x 100 ellipse from the ray
  through its top right corner to twelve o'clock.

Usage: make_fixtures.py <source root>
"""
import sys
from pathlib import Path

import wmfwriter

HERE = Path(__file__).resolve().parent


def shapes() -> wmfwriter.Metafile:
    metafile = wmfwriter.Metafile(200, 100, 200)
    metafile.rectangle(0, 0, 200, 100, fill="#ffffff")
    metafile.rectangle(10, 10, 90, 90, fill="#ff0000", stroke="#000000", width=2)
    metafile.ellipse(150, 50, 40, 40, fill="#0000ff", stroke="#000000", width=2)
    return metafile


def text_and_bitmap() -> wmfwriter.Metafile:
    metafile = wmfwriter.Metafile(200, 100, 200)
    metafile.rectangle(0, 0, 200, 100, fill="#ffffff", stroke=None)
    metafile.bitmap(100, 0, 100, 100, [["#ff0000", "#ff0000"], ["#0000ff", "#0000ff"]])
    metafile.text(5, 30, "Vogel", 40, "#000000", bold=True)
    return metafile


def pie() -> wmfwriter.Metafile:
    metafile = wmfwriter.Metafile(100, 100, 100)
    metafile.rectangle(0, 0, 100, 100, fill="#ffffff")
    metafile.pie(0, 0, 100, 100, (100, 50), (50, 0), fill="#00a000")
    return metafile


def wide_pie() -> wmfwriter.Metafile:
    metafile = wmfwriter.Metafile(200, 100, 100)
    metafile.rectangle(0, 0, 200, 100, fill="#ffffff")
    metafile.pie(0, 0, 200, 100, (200, 0), (100, 0), fill="#00a000")
    return metafile


def main() -> None:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    out = root / "tests" / "platform" / "fixtures"
    out.mkdir(parents=True, exist_ok=True)
    (out / "shapes.wmf").write_bytes(shapes().to_bytes())
    (out / "shapes-bare.wmf").write_bytes(shapes().to_bytes(placeable=False))
    (out / "text-and-bitmap.wmf").write_bytes(text_and_bitmap().to_bytes())
    (out / "pie.wmf").write_bytes(pie().to_bytes())
    (out / "pie-wide.wmf").write_bytes(wide_pie().to_bytes())


if __name__ == "__main__":
    main()
