#!/usr/bin/env python3
"""Composes the start pictures (vogelA1-9.jpg, landscape 801 x 561) and the
exercise pictures (vogelB1-13.jpg, portrait 433 x 545) of data/Beeld: one
bird, public-domain clip art from Debian's openclipart-svg or our own
drawing in birds/, rendered with rsvg-convert and set on a background of
backgrounds.py.

Usage: make_birds.py <source root>
"""
import io
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageFilter

from backgrounds import BACKGROUNDS

HERE = Path(__file__).resolve().parent
OPENCLIPART = Path("/usr/share/openclipart/svg")

# One and a half times the controls' 801 x 561 and 433 x 545 pixels, in
# their aspect, so the pictures stay smooth on larger screens too.
START = (1202, 842)
EXERCISE = (650, 818)

# name, size, bird source ("oc:" openclipart, else our birds/ folder),
# background, pose (stand: feet on the ground line; fly: centred),
# share of the picture's height (stand) or of its smaller side (fly), mirror.
PICTURES = [
    ("vogelA1", START, "oc:animals/birds/aquila_frontale_architet_01.svg", "sky", "fly", 0.85, False),
    ("vogelA2", START, "oc:animals/birds/flamand_jean-victor_bali_01.svg", "water", "stand", 0.8, False),
    ("vogelA3", START, "oc:animals/birds/cigno_di_spalle_architet_01.svg", "water", "stand", 0.72, True),
    ("vogelA4", START, "oc:animals/birds/gallo_di_profilo_archite_01.svg", "farm", "stand", 0.78, False),
    ("vogelA5", START, "oc:animals/birds/puffin-md.svg", "coast", "stand", 0.78, False),
    ("vogelA6", START, "oc:animals/birds/gufo_civetta_architetto__01.svg", "evening", "stand", 0.8, False),
    ("vogelA7", START, "oc:animals/birds/emperor_penguin_ralf_ste_01.svg", "ice", "stand", 0.8, False),
    ("vogelA8", START, "oc:unsorted/Anatra.svg", "water", "stand", 0.6, False),
    ("vogelA9", START, "oc:animals/birds/bird_of_peace_mauro_oliv_01.svg", "sky", "fly", 0.8, False),
    ("vogelB1", EXERCISE, "oc:animals/birds/acquila_architetto_franc_02.svg", "sky", "fly", 0.9, False),
    ("vogelB2", EXERCISE, "oc:unsorted/struzzo.svg", "savanna", "stand", 0.82, False),
    ("vogelB3", EXERCISE, "oc:unsorted/colombo2.svg", "meadow", "stand", 0.55, False),
    ("vogelB4", EXERCISE, "oc:animals/birds/tacchino_architetto_fran_01.svg", "farm", "stand", 0.62, False),
    ("vogelB5", EXERCISE, "roodborst.svg", "meadow", "stand", 0.6, False),
    ("vogelB6", EXERCISE, "oc:animals/birds/uccello_bianco_e_nero_ar_01.svg", "trunk", "fly", 0.8, False),
    ("vogelB7", EXERCISE, "oc:animals/birds/hen_01.svg", "farm", "stand", 0.5, False),
    ("vogelB8", EXERCISE, "ijsvogel.svg", "water", "stand", 0.6, False),
    ("vogelB9", EXERCISE, "toekan.svg", "jungle", "stand", 0.7, False),
    ("vogelB10", EXERCISE, "pimpelmees.svg", "branch", "stand", 0.55, False),
    ("vogelB11", EXERCISE, "oc:animals/birds/gull_marcelo_staudt_01.svg", "coast", "stand", 0.62, False),
    ("vogelB12", EXERCISE, "papegaai.svg", "jungle", "stand", 0.85, False),
    ("vogelB13", EXERCISE, "ooievaar.svg", "meadow", "stand", 0.78, False),
]


def source_path(source: str) -> Path:
    if source.startswith("oc:"):
        return OPENCLIPART / source[3:]
    return HERE / "birds" / source


def rsvg(svg: bytes | Path, width: int | None = None, height: int | None = None) -> Image.Image:
    command = ["rsvg-convert"]
    if width:
        command += ["-w", str(width)]
    if height:
        command += ["-h", str(height)]
    if isinstance(svg, Path):
        data = svg.read_bytes()
    else:
        data = svg
    png = subprocess.run(command, input=data, check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def bird_image(source: str, mirror: bool) -> Image.Image:
    bird = rsvg(source_path(source), height=1400)
    box = bird.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    bird = bird.crop(box)
    return bird.transpose(Image.Transpose.FLIP_LEFT_RIGHT) if mirror else bird


def compose(size, source, background, pose, share, mirror) -> Image.Image:
    width, height = size
    svg, ground = BACKGROUNDS[background](width, height)
    picture = rsvg(svg.encode()).convert("RGBA")
    bird = bird_image(source, mirror)
    if pose == "stand":
        target_h = share * height
        scale = min(target_h / bird.height, 0.9 * width / bird.width)
    else:
        scale = min(share * width / bird.width, share * height / bird.height)
    bird = bird.resize((max(1, round(bird.width * scale)), max(1, round(bird.height * scale))),
                       Image.Resampling.LANCZOS)
    x = (width - bird.width) // 2
    if pose == "stand":
        foot = min(ground * height, height - 4)
        y = round(foot - bird.height)
        y = max(y, 4)
        shadow = Image.new("RGBA", picture.size, (0, 0, 0, 0))
        ellipse = Image.new("L", (bird.width, max(8, bird.height // 12)), 0)
        from PIL import ImageDraw
        ImageDraw.Draw(ellipse).ellipse((0, 0, ellipse.width - 1, ellipse.height - 1), fill=70)
        shadow.paste((0, 0, 0, 255), (x, y + bird.height - ellipse.height // 2), ellipse)
        picture = Image.alpha_composite(picture, shadow.filter(ImageFilter.GaussianBlur(4)))
    else:
        y = (height - bird.height) // 2
    picture.alpha_composite(bird, (x, y))
    return picture.convert("RGB")


def main() -> None:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    out = root / "data" / "Beeld"
    out.mkdir(parents=True, exist_ok=True)
    only = set(sys.argv[2:])
    for name, size, source, background, pose, share, mirror in PICTURES:
        if only and name not in only:
            continue
        compose(size, source, background, pose, share, mirror).save(
            out / f"{name}.jpg", quality=85, optimize=True, progressive=False)


if __name__ == "__main__":
    main()
