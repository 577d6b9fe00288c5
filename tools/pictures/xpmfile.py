"""Writes an indexed picture as XPM: C source the program compiles in and Qt
reads without any image plugin (QImage's XPM constructor)."""
from PIL import Image

KEYS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def write_xpm(path: str, image: Image.Image, name: str) -> None:
    """Writes `image` (RGB or RGBA, at most 62 colours; alpha below 128 is
    transparent) as the array `name`."""
    rgba = image.convert("RGBA")
    width, height = rgba.size
    pixels = [None if a < 128 else (r, g, b) for r, g, b, a in rgba.getdata()]
    colours = sorted({p for p in pixels if p is not None})
    if len(colours) + (None in pixels) > len(KEYS):
        raise ValueError(f"{path}: too many colours for one character a pixel")
    key = {colour: KEYS[i] for i, colour in enumerate(colours)}
    lines = [f'"{width} {height} {len(colours) + (None in pixels)} 1",']
    if None in pixels:
        key[None] = " "
        lines.append('"  c None",')
    lines += [f'"{key[c]} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}",' for c in colours]
    for y in range(height):
        row = "".join(key[p] for p in pixels[y * width:(y + 1) * width])
        lines.append(f'"{row}",')
    with open(path, "w", encoding="ascii") as out:
        out.write("/* XPM */\n")
        out.write(f"static const char* const {name}[] = {{\n")
        out.write("\n".join(lines))
        out.write("\n};\n")
