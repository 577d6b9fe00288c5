"""Writes 16-colour Windows icon (.ico) and cursor (.cur) files.

Both share one layout: a directory, one BITMAPINFOHEADER image of 4 bits a
pixel with a 16-entry palette, and a 1-bit AND mask that marks the
transparent pixels. A cursor stores its hot spot where an icon stores its
planes and bit count.
"""
import struct

from PIL import Image


def _quantise(rgba: Image.Image):
    """Returns (palette of 16 RGB triples, index rows, transparent rows)."""
    rgba = rgba.convert("RGBA")
    width, height = rgba.size
    opaque = Image.new("RGB", rgba.size, (0, 0, 0))
    opaque.paste(rgba, mask=rgba.getchannel("A"))
    # Index 0 stays black for the transparent pixels; 15 colours remain.
    quantised = opaque.quantize(colors=15, method=Image.Quantize.MEDIANCUT,
                                dither=Image.Dither.NONE)
    raw_palette = quantised.getpalette()[: 15 * 3]
    palette = [(0, 0, 0)] + [tuple(raw_palette[i:i + 3]) for i in range(0, len(raw_palette), 3)]
    palette += [(0, 0, 0)] * (16 - len(palette))
    alpha = rgba.getchannel("A")
    indices, transparent = [], []
    for y in range(height):
        row, mask_row = [], []
        for x in range(width):
            clear = alpha.getpixel((x, y)) < 128
            mask_row.append(clear)
            row.append(0 if clear else quantised.getpixel((x, y)) + 1)
        indices.append(row)
        transparent.append(mask_row)
    return palette, indices, transparent


def quantised(rgba: Image.Image) -> Image.Image:
    """The picture exactly as an icon file written from it shows it."""
    palette, indices, transparent = _quantise(rgba)
    out = Image.new("RGBA", rgba.size, (0, 0, 0, 0))
    for y, row in enumerate(indices):
        for x, index in enumerate(row):
            if not transparent[y][x]:
                out.putpixel((x, y), palette[index] + (255,))
    return out


def _image_bytes(rgba: Image.Image) -> bytes:
    width, height = rgba.size
    palette, indices, transparent = _quantise(rgba)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    body = bytearray(header)
    for r, g, b in palette:
        body += bytes((b, g, r, 0))
    xor_stride = ((width * 4 + 31) // 32) * 4
    for y in reversed(range(height)):
        row = bytearray(xor_stride)
        for x in range(width):
            nibble = indices[y][x]
            row[x // 2] |= nibble << (4 if x % 2 == 0 else 0)
        body += row
    and_stride = ((width + 31) // 32) * 4
    for y in reversed(range(height)):
        row = bytearray(and_stride)
        for x in range(width):
            if transparent[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        body += row
    return bytes(body)


def _write(path: str, rgba: Image.Image, kind: int, field1: int, field2: int) -> None:
    width, height = rgba.size
    image = _image_bytes(rgba)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, field1, field2,
                        len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


def write_icon(path: str, rgba: Image.Image) -> None:
    _write(path, rgba, 1, 1, 4)


def write_cursor(path: str, rgba: Image.Image, hot_x: int, hot_y: int) -> None:
    _write(path, rgba, 2, hot_x, hot_y)
