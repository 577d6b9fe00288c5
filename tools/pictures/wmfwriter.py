"""A small Windows Metafile writer: a placeable header, then pens, brushes,
polygons, polylines, ellipses and rectangles. Enough for our own drawings,
and nothing that a metafile player would have to guess at.

Shapes are given in SVG path syntax with absolute M, L, C, Q and Z only;
curves are flattened into polygon points here.
"""
import re
import struct

PS_SOLID, PS_NULL = 0, 5
BS_SOLID, BS_NULL = 0, 1


def _colorref(colour: str | None) -> int:
    if not colour:
        return 0
    value = int(colour.lstrip("#"), 16)
    red, green, blue = (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF
    return red | (green << 8) | (blue << 16)


def flatten(path: str, steps: int = 12) -> list[list[tuple[int, int]]]:
    """Turns a path of M/L/C/Q/Z commands into one point list per subpath."""
    tokens = re.findall(r"[MLCQZ]|-?\d+(?:\.\d+)?", path)
    subpaths, points, i = [], [], 0
    command = None
    current = (0.0, 0.0)

    def numbers(n):
        nonlocal i
        values = [float(t) for t in tokens[i:i + n]]
        i += n
        return values

    while i < len(tokens):
        if tokens[i] in "MLCQZ":
            command = tokens[i]
            i += 1
            if command == "Z":
                if points:
                    subpaths.append(points)
                points = []
                continue
        if command == "M":
            if points:
                subpaths.append(points)
            current = tuple(numbers(2))
            points = [current]
            command = "L"
        elif command == "L":
            current = tuple(numbers(2))
            points.append(current)
        elif command == "C":
            x1, y1, x2, y2, x, y = numbers(6)
            x0, y0 = current
            for s in range(1, steps + 1):
                t = s / steps
                u = 1 - t
                points.append((u**3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t**3 * x,
                               u**3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t**3 * y))
            current = (x, y)
        elif command == "Q":
            x1, y1, x, y = numbers(4)
            x0, y0 = current
            for s in range(1, steps + 1):
                t = s / steps
                u = 1 - t
                points.append((u * u * x0 + 2 * u * t * x1 + t * t * x, u * u * y0 + 2 * u * t * y1 + t * t * y))
            current = (x, y)
        else:
            raise ValueError(f"unexpected path token {tokens[i]!r}")
    if points:
        subpaths.append(points)
    result = []
    for sub in subpaths:
        rounded = [(round(x), round(y)) for x, y in sub]
        deduplicated = [p for j, p in enumerate(rounded) if j == 0 or p != rounded[j - 1]]
        result.append(deduplicated)
    return result


class Metafile:
    def __init__(self, width: int, height: int, units_per_inch: int):
        self.width, self.height, self.inch = width, height, units_per_inch
        self.records: list[bytes] = []
        self._record(0x020B, 0, 0)                 # SETWINDOWORG (y, x)
        self._record(0x020C, height, width)        # SETWINDOWEXT (y, x)
        self._record(0x0102, 1)                    # SETBKMODE transparent
        self._record(0x0106, 2)                    # SETPOLYFILLMODE winding

    def _record(self, function: int, *words: int, raw: bytes = b"") -> None:
        body = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in words) + raw
        size = 3 + len(body) // 2
        self.records.append(struct.pack("<IH", size, function) + body)

    def _select_tools(self, fill: str | None, stroke: str | None, width: int) -> None:
        # Object 0 is the pen, object 1 the brush; both are deleted after use,
        # so the object table never holds more than two.
        pen_style = PS_SOLID if stroke else PS_NULL
        self._record(0x02FA, pen_style, raw=struct.pack("<hhI", width, 0, _colorref(stroke)))
        brush_style = BS_SOLID if fill else BS_NULL
        self._record(0x02FC, brush_style, raw=struct.pack("<IH", _colorref(fill), 0))
        self._record(0x012D, 0)
        self._record(0x012D, 1)

    def _release_tools(self) -> None:
        self._record(0x01F0, 0)
        self._record(0x01F0, 1)

    def path(self, d: str, fill: str | None = None, stroke: str | None = None, width: int = 1) -> None:
        self._select_tools(fill, stroke, width)
        for points in flatten(d):
            flat = [c for point in points for c in point]
            if fill:
                self._record(0x0324, len(points), *flat)        # POLYGON
            else:
                self._record(0x0325, len(points), *flat)        # POLYLINE
        self._release_tools()

    def ellipse(self, cx: int, cy: int, rx: int, ry: int, fill: str | None = None,
                stroke: str | None = None, width: int = 1) -> None:
        self._select_tools(fill, stroke, width)
        self._record(0x0418, cy + ry, cx + rx, cy - ry, cx - rx)   # ELLIPSE (b, r, t, l)
        self._release_tools()

    def pie(self, left: int, top: int, right: int, bottom: int, start: tuple[int, int],
            end: tuple[int, int], fill: str | None = None, stroke: str | None = None,
            width: int = 1) -> None:
        """A pie slice running counter-clockwise from the start point's ray to the end point's."""
        self._select_tools(fill, stroke, width)
        self._record(0x081A, end[1], end[0], start[1], start[0], bottom, right, top, left)  # PIE
        self._release_tools()

    def rectangle(self, left: int, top: int, right: int, bottom: int, fill: str | None = None,
                  stroke: str | None = None, width: int = 1) -> None:
        self._select_tools(fill, stroke, width)
        self._record(0x041B, bottom, right, top, left)             # RECTANGLE (b, r, t, l)
        self._release_tools()

    def text(self, x: int, y: int, string: str, height: int, colour: str, face: str = "Arial",
             bold: bool = False) -> None:
        name = face.encode("latin-1")[:31] + b"\0"
        name += b"\0" * (len(name) % 2)
        font = struct.pack("<hhhhhBBBBBBBB", -height, 0, 0, 0, 700 if bold else 400,
                           0, 0, 0, 0, 0, 0, 0, 0) + name
        self._record(0x02FB, raw=font)                             # CREATEFONTINDIRECT
        self._record(0x012D, 0)
        self._record(0x0209, raw=struct.pack("<I", _colorref(colour)))  # SETTEXTCOLOR
        encoded = string.encode("latin-1")
        padded = encoded + b"\0" * (len(encoded) % 2)
        self._record(0x0521, len(encoded), raw=padded + struct.pack("<hh", y, x))  # TEXTOUT
        self._record(0x01F0, 0)

    def bitmap(self, left: int, top: int, width: int, height: int, rows: list[list[str]]) -> None:
        """A 24-bit device-independent bitmap, rows given top first."""
        pixels_high, pixels_wide = len(rows), len(rows[0])
        stride = (pixels_wide * 3 + 3) // 4 * 4
        bits = b""
        for row in reversed(rows):
            line = b"".join(struct.pack("<I", _colorref(c))[:3][::-1] for c in row)
            bits += line + b"\0" * (stride - len(line))
        info = struct.pack("<IiiHHIIiiII", 40, pixels_wide, pixels_high, 1, 24, 0, len(bits), 0, 0, 0, 0)
        # STRETCHDIB: copy the source rectangle onto the destination
        self._record(0x0F43, raw=struct.pack("<IHhhhhhhhh", 0x00CC0020, 0, pixels_high, pixels_wide, 0, 0,
                                             height, width, top, left) + info + bits)

    def to_bytes(self, placeable: bool = True) -> bytes:
        records = b"".join(self.records) + struct.pack("<IH", 3, 0)   # EOF
        words = (18 + len(records)) // 2
        largest = max(struct.unpack_from("<I", r)[0] for r in self.records)
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, words, 2, largest, 0)
        placeable_header = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.width, self.height, self.inch, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable_header):
            checksum ^= word
        if not placeable:
            return header + records
        return placeable_header + struct.pack("<H", checksum) + header + records


def svg_twin(shapes, width: int, height: int) -> str:
    """The same drawing as SVG, to compare the program's rendering with."""
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    for kind, args, style in shapes:
        fill = style.get("fill") or "none"
        stroke = style.get("stroke") or "none"
        common = f'fill="{fill}" stroke="{stroke}" stroke-width="{style.get("width", 1)}"'
        if kind == "path":
            parts.append(f'<path d="{args}" {common} stroke-linejoin="round"/>')
        elif kind == "ellipse":
            cx, cy, rx, ry = args
            parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {common}/>')
        elif kind == "rectangle":
            left, top, right, bottom = args
            parts.append(f'<rect x="{left}" y="{top}" width="{right-left}" height="{bottom-top}" {common}/>')
    parts.append("</svg>")
    return "\n".join(parts)


def write(path: str, shapes, width: int, height: int, units_per_inch: int) -> None:
    metafile = Metafile(width, height, units_per_inch)
    for kind, args, style in shapes:
        if kind == "path":
            metafile.path(args, **style)
        elif kind == "ellipse":
            metafile.ellipse(*args, **style)
        elif kind == "rectangle":
            metafile.rectangle(*args, **style)
    with open(path, "wb") as out:
        out.write(metafile.to_bytes())
