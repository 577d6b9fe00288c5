#!/usr/bin/env python3
"""Renders the pictures built into the program from the SVG sources in
embedded/ into pictures/: the six icons as GIF, the right and wrong signs as
24-bit BMP, the hand as a 16-colour cursor with its hot spot at (13, 5).
The intro's own two, the logo (32 colours) and the window icon (16 colours),
are XPM compiled into the program: Qt reads XPM without looking up any image
plugin, so the first window waits for none.

Usage: make_embedded.py <source root>
"""
import io
import subprocess
import sys
from pathlib import Path

from PIL import Image

import icofile
import xpmfile

HERE = Path(__file__).resolve().parent


def render(svg: Path, width: int, height: int) -> Image.Image:
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), str(svg)],
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def on_white(image: Image.Image) -> Image.Image:
    flat = Image.new("RGB", image.size, (255, 255, 255))
    flat.paste(image, mask=image.getchannel("A"))
    return flat


def save_indexed(image: Image.Image, path: Path, colours: int) -> None:
    on_white(image).quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                             dither=Image.Dither.NONE).save(path, optimize=True)


def main() -> None:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    out = root / "pictures"
    src = HERE / "embedded"
    logo = on_white(render(src / "veloma.svg", 360, 204)).quantize(
        colors=32, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    xpmfile.write_xpm(str(out / "veloma.xpm"), logo, "veloma_xpm")
    for name in ("info", "muziek", "muziek2", "help", "instellen", "sluiten"):
        save_indexed(render(src / f"{name}.svg", 42, 42), out / f"{name}.gif", 32)
    for name in ("goed", "fout"):
        on_white(render(src / f"{name}.svg", 32, 32)).save(out / f"{name}.bmp")
    xpmfile.write_xpm(str(out / "intro.xpm"), icofile.quantised(render(src / "intro.svg", 32, 32)),
                      "intro_xpm")
    icofile.write_cursor(str(out / "hand.cur"), render(src / "hand.svg", 32, 32), 13, 5)


if __name__ == "__main__":
    main()
