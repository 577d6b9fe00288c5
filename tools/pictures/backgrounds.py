"""Friendly backgrounds for the bird pictures, written as SVG for any size.

Each function takes the width and height in pixels and returns
(svg text, ground line as a fraction of the height): a standing bird is
placed with its feet on the ground line.
"""


def _svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def _sky(width, height, top="#5aa8f0", bottom="#d8f0ff"):
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs><rect width="{width}" height="{height}" fill="url(#sky)"/>')


def _cloud(x, y, s):
    return (f'<g fill="#ffffff" opacity="0.95"><ellipse cx="{x}" cy="{y}" rx="{60*s}" ry="{22*s}"/>'
            f'<circle cx="{x-25*s}" cy="{y-12*s}" r="{22*s}"/><circle cx="{x+12*s}" cy="{y-20*s}" r="{28*s}"/>'
            f'</g>')


def _sun(x, y, r):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffe14a"/><circle cx="{x}" cy="{y}" r="{r*1.35}" fill="#fff3a0" opacity="0.35"/>'


def meadow(width, height):
    g = 0.78 * height
    body = _sky(width, height) + _sun(0.85 * width, 0.16 * height, 0.07 * height)
    body += _cloud(0.2 * width, 0.18 * height, width / 800) + _cloud(0.55 * width, 0.1 * height, width / 1100)
    body += (f'<path d="M0 {g-0.08*height} Q{0.3*width} {g-0.16*height} {0.6*width} {g-0.07*height} '
             f'T{width} {g-0.1*height} V{height} H0 Z" fill="#8fd36a"/>')
    body += f'<rect y="{g}" width="{width}" height="{height-g}" fill="#5cb340"/>'
    for i in range(14):
        x = (i * 0.137 + 0.03) % 1 * width
        y = g + ((i * 0.29) % 1) * (height - g) * 0.8 + 8
        colour = ("#ffffff", "#ffd400", "#ff6fa8")[i % 3]
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{height/110:.1f}" fill="{colour}"/>'
    return _svg(width, height, body), g / height + 0.06


def farm(width, height):
    svg, ground = meadow(width, height)
    g = 0.78 * height
    fence = ''
    for i in range(0, int(width) + 40, 40):
        fence += f'<rect x="{i}" y="{g-0.12*height}" width="10" height="{0.13*height}" fill="#c89050"/>'
    fence += (f'<rect y="{g-0.10*height}" width="{width}" height="8" fill="#b07838"/>'
              f'<rect y="{g-0.05*height}" width="{width}" height="8" fill="#b07838"/>')
    return svg.replace('<rect y="', fence + '<rect y="', 1), ground


def water(width, height, top="#68b8f0"):
    w = 0.6 * height
    body = _sky(width, height, top) + _cloud(0.75 * width, 0.15 * height, width / 900)
    body += (f'<path d="M0 {w} Q{0.25*width} {w-0.07*height} {0.5*width} {w} T{width} {w} V{w+5} H0 Z" fill="#6aa84f"/>')
    body += (f'<defs><linearGradient id="lake" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a9fd8"/>'
             f'<stop offset="1" stop-color="#1e6aa8"/></linearGradient></defs>'
             f'<rect y="{w}" width="{width}" height="{height-w}" fill="url(#lake)"/>')
    for i in range(9):
        x = (i * 0.23 + 0.05) % 1 * width
        y = w + (0.1 + (i * 0.37) % 1 * 0.85) * (height - w)
        body += (f'<path d="M{x:.1f} {y:.1f} q{width/40:.1f} -6 {width/20:.1f} 0" fill="none" '
                 f'stroke="#bfe4ff" stroke-width="3" stroke-linecap="round"/>')
    return _svg(width, height, body), 0.86


def ice(width, height):
    g = 0.74 * height
    body = _sky(width, height, "#7cc0f0", "#eaf6ff")
    body += (f'<path d="M0 {g-0.2*height} L{0.15*width} {g-0.32*height} L{0.3*width} {g-0.18*height} '
             f'L{0.5*width} {g-0.28*height} L{0.7*width} {g-0.15*height} L{0.85*width} {g-0.3*height} '
             f'L{width} {g-0.2*height} V{g} H0 Z" fill="#dfefff" stroke="#a8c8e8" stroke-width="3"/>')
    body += f'<rect y="{g}" width="{width}" height="{height-g}" fill="#f6fbff"/>'
    body += f'<path d="M0 {g} H{width}" stroke="#b8d4ee" stroke-width="4"/>'
    for i in range(20):
        x = (i * 0.173 + 0.02) % 1 * width
        y = ((i * 0.41) % 1) * g * 0.6
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{height/160:.1f}" fill="#ffffff"/>'
    return _svg(width, height, body), g / height + 0.08


def branch(width, height, evening=False):
    body = (_sky(width, height, "#3a3f8f", "#f0a060") if evening
            else _sky(width, height, "#6ab8f0", "#e0f4ff"))
    if evening:
        body += f'<circle cx="{0.82*width}" cy="{0.2*height}" r="{0.08*height}" fill="#fff6d0"/>'
    b = 0.8 * height
    body += (f'<path d="M{-10} {b} Q{0.5*width} {b-0.06*height} {width+10} {b-0.03*height} '
             f'L{width+10} {b+0.05*height} Q{0.5*width} {b+0.02*height} -10 {b+0.09*height} Z" '
             f'fill="#7a4a22" stroke="#4a2a10" stroke-width="3"/>')
    for i, (fx, up) in enumerate(((0.12, 1), (0.3, -1), (0.72, 1), (0.9, -1))):
        x = fx * width
        y = b - 0.04 * height
        colour = "#3f9a2a" if i % 2 else "#5cbf3a"
        body += (f'<ellipse cx="{x:.1f}" cy="{y-up*0.05*height:.1f}" rx="{0.06*width:.1f}" '
                 f'ry="{0.025*height:.1f}" fill="{colour}" transform="rotate({up*25} {x:.1f} {y:.1f})"/>')
    return _svg(width, height, body), b / height


def tree_trunk(width, height):
    body = _sky(width, height, "#8fd0f0", "#e8f8e0")
    body += (f'<rect x="{0.55*width}" y="0" width="{0.3*width}" height="{height}" fill="#8a5a30"/>'
             f'<path d="M{0.6*width} 0 V{height} M{0.72*width} 0 V{height} M{0.8*width} 0 V{height}" '
             f'stroke="#6a4020" stroke-width="5"/>')
    body += (f'<g fill="#4caf3a"><circle cx="{0.1*width}" cy="{0.9*height}" r="{0.15*width}"/>'
             f'<circle cx="{0.25*width}" cy="{0.95*height}" r="{0.12*width}"/></g>')
    return _svg(width, height, body), 0.9


def savanna(width, height):
    g = 0.8 * height
    body = _sky(width, height, "#f0b050", "#fff0c0") + _sun(0.2 * width, 0.25 * height, 0.09 * height)
    body += f'<rect y="{g}" width="{width}" height="{height-g}" fill="#d8b860"/>'
    body += (f'<path d="M{0.8*width} {g} V{g-0.25*height}" stroke="#6a4020" stroke-width="{0.02*width}"/>'
             f'<ellipse cx="{0.8*width}" cy="{g-0.27*height}" rx="{0.14*width}" ry="{0.04*height}" fill="#6a9a30"/>')
    return _svg(width, height, body), g / height + 0.07


def coast(width, height):
    g = 0.72 * height
    body = _sky(width, height) + _cloud(0.3 * width, 0.14 * height, width / 900)
    body += f'<rect y="{0.55*height}" width="{width}" height="{g-0.55*height+2}" fill="#3a8ed0"/>'
    body += (f'<path d="M0 {g} Q{0.5*width} {g-0.03*height} {width} {g} V{height} H0 Z" fill="#f0dca0"/>')
    return _svg(width, height, body), g / height + 0.12


def jungle(width, height):
    body = _sky(width, height, "#8fd8c0", "#f0ffe0")
    leaves = ""
    spots = ((0.0, 0.1, 30), (0.08, 0.35, -20), (1.0, 0.15, 200), (0.92, 0.45, 160),
             (0.2, -0.02, 70), (0.75, -0.03, 110), (0.02, 0.7, -40), (0.98, 0.75, 220))
    for i, (fx, fy, angle) in enumerate(spots):
        x, y = fx * width, fy * height
        colour = ("#2e8b3a", "#46a83e", "#1f6e30")[i % 3]
        leaves += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{0.22*width:.1f}" ry="{0.06*height:.1f}" '
                   f'fill="{colour}" transform="rotate({angle} {x:.1f} {y:.1f})"/>')
    g = 0.9 * height
    ground = f'<rect y="{g}" width="{width}" height="{height-g}" fill="#3c8a2e"/>'
    return _svg(width, height, body + leaves + ground), 0.93


BACKGROUNDS = {
    "jungle": jungle,
    "meadow": meadow, "farm": farm, "water": water, "ice": ice,
    "branch": branch, "evening": lambda w, h: branch(w, h, True),
    "trunk": tree_trunk, "savanna": savanna, "coast": coast,
    "sky": lambda w, h: (_svg(w, h, _sky(w, h) + _cloud(0.2 * w, 0.2 * h, w / 700)
                              + _cloud(0.8 * w, 0.75 * h, w / 800)), 0.5),
}
