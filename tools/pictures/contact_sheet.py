#!/usr/bin/env python3
"""Lays every shipped picture on one sheet to look at: the start and
exercise pictures, the bird of prey as the program draws it, and the
built-in pictures enlarged three times.

Usage: contact_sheet.py <source root> <sheet.png> [roofvogel.png]
Also writes <sheet>-klein.png at half the size, small enough to keep.
The bird of prey is a metafile, which PIL cannot read: pass a PNG of it as
the program's loader draws it (tools/pictures/make_all.sh makes one).
"""
import io
import sys
from pathlib import Path

from PIL import Image, ImageDraw


def open_picture(path: Path) -> Image.Image:
    if path.suffix == ".cur":
        # PIL's cursor reader drops the transparency mask; a cursor is laid
        # out as an icon apart from its type word, so read it as one.
        data = bytearray(path.read_bytes())
        data[2] = 1
        return Image.open(io.BytesIO(bytes(data)))
    return Image.open(path)


def main() -> None:
    root, sheet_path = Path(sys.argv[1]), Path(sys.argv[2])
    wmf_png = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    beeld = root / "data" / "Beeld"
    resources = root / "pictures"
    cells = []
    for n in range(1, 10):
        cells.append((f"vogelA{n}.jpg", Image.open(beeld / f"vogelA{n}.jpg"), 0.4))
    for n in range(1, 14):
        cells.append((f"vogelB{n}.jpg", Image.open(beeld / f"vogelB{n}.jpg"), 0.4))
    if wmf_png and wmf_png.exists():
        cells.append(("roofvogel.wmf", Image.open(wmf_png), 0.6))
    cells.append(("veloma.xpm", Image.open(resources / "veloma.xpm"), 0.6))
    for name in ("info.gif", "muziek.gif", "muziek2.gif", "help.gif", "instellen.gif",
                 "sluiten.gif", "goed.bmp", "fout.bmp", "intro.xpm", "hand.cur"):
        cells.append((name, open_picture(resources / name), 3))
    cell_w, cell_h, cols = 340, 250, 6
    rows = (len(cells) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell_w, rows * cell_h), (236, 236, 236))
    draw = ImageDraw.Draw(sheet)
    for i, (name, image, scale) in enumerate(cells):
        image = image.convert("RGBA")
        image = image.resize((max(1, round(image.width * scale)), max(1, round(image.height * scale))),
                             Image.Resampling.NEAREST if scale > 1 else Image.Resampling.LANCZOS)
        image.thumbnail((cell_w - 10, cell_h - 30))
        x, y = (i % cols) * cell_w, (i // cols) * cell_h
        backing = Image.new("RGBA", image.size, (255, 0, 255, 255))
        backing.alpha_composite(image)
        sheet.paste(backing.convert("RGB"), (x + 5, y + 5))
        draw.text((x + 5, y + cell_h - 20), name, fill=(0, 0, 0))
    sheet.save(sheet_path)
    small = sheet.resize((sheet.width // 2, sheet.height // 2), Image.Resampling.LANCZOS)
    small.quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(
        sheet_path.with_name(sheet_path.stem + "-klein.png"), optimize=True)


if __name__ == "__main__":
    main()
