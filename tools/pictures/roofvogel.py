#!/usr/bin/env python3
"""Draws the bird of prey, data/Beeld/roofvogel.wmf: a bald eagle perched
on a branch, written with our own metafile writer (wmfwriter.py).

Usage: roofvogel.py <source root> [twin.svg]
The optional SVG twin is the same drawing for rsvg-convert, to compare with
what the program's metafile reader draws.
"""
import sys
from pathlib import Path

import wmfwriter

HERE = Path(__file__).resolve().parent
WIDTH, HEIGHT = 1300, 1000
OUTLINE = "#24160a"


def shape(kind, args, fill=None, stroke=OUTLINE, width=8):
    return (kind, args, {"fill": fill, "stroke": stroke, "width": width})


EAGLE = [
    # the sky behind, so the picture reads as a whole in any control
    shape("rectangle", (0, 0, WIDTH, HEIGHT), fill="#cfeaff", stroke=None),
    shape("ellipse", (1120, 150, 90, 90), fill="#ffe35a", stroke=None),
    shape("path", "M 0 900 Q 300 860 650 880 Q 1000 900 1300 860 L 1300 1000 L 0 1000 Z",
          fill="#7cc35a", stroke=None),
    # branch
    shape("path", "M 40 850 Q 600 790 1260 760 L 1270 815 Q 640 850 50 905 Z", fill="#8a5a2e"),
    shape("path", "M 980 790 Q 1060 700 1150 660 L 1165 685 Q 1090 730 1030 800 Z", fill="#8a5a2e"),
    shape("ellipse", (1160, 655, 45, 22), fill="#5fb43c", width=5),
    # white tail below the body
    shape("path", "M 470 690 L 330 930 Q 390 965 450 945 L 590 740 Z", fill="#ffffff"),
    shape("path", "M 400 850 L 450 860 M 370 900 L 430 905", stroke="#9a9a9a", width=6),
    # dark brown body
    shape("path", "M 560 360 C 430 420 400 620 470 740 C 530 840 700 850 770 740 "
                  "C 840 620 820 430 700 370 Z", fill="#5b3a1c"),
    # wing folded over the body, with feather tips
    shape("path", "M 580 410 C 470 470 450 640 470 780 L 430 880 L 500 840 L 490 900 "
                  "L 560 830 C 640 730 690 560 660 430 Z", fill="#43290f"),
    shape("path", "M 560 520 Q 530 600 540 680 M 610 500 Q 600 600 580 700", stroke="#7a5330", width=7),
    # feathered legs and yellow feet gripping the branch
    shape("path", "M 560 760 L 545 830 L 620 830 L 615 760 Z", fill="#5b3a1c"),
    shape("path", "M 670 750 L 670 820 L 740 815 L 725 745 Z", fill="#5b3a1c"),
    shape("path", "M 535 830 L 520 860 L 545 855 L 560 835 L 575 862 L 595 855 L 590 832 "
                  "L 625 852 L 635 835 L 615 822 Z", fill="#f5b800", width=6),
    shape("path", "M 662 818 L 650 850 L 675 846 L 688 822 L 705 848 L 725 842 L 720 820 "
                  "L 752 838 L 760 820 L 740 808 Z", fill="#f5b800", width=6),
    # white head and neck
    shape("path", "M 560 440 C 540 320 600 200 710 185 C 810 175 880 240 875 320 "
                  "C 870 390 820 430 760 450 C 700 470 620 470 560 440 Z", fill="#ffffff"),
    shape("path", "M 575 440 Q 610 470 650 455 Q 690 480 730 458 Q 760 470 780 448",
          stroke="#b8b8b8", width=6),
    # hooked yellow beak
    shape("path", "M 835 255 C 905 235 975 265 985 335 C 990 375 965 400 945 385 "
                  "C 950 350 925 330 880 335 C 860 338 840 330 830 315 Z", fill="#f5b800"),
    shape("path", "M 845 310 Q 890 305 935 330", stroke=OUTLINE, width=6),
    # eye with brow
    shape("ellipse", (790, 262, 24, 22), fill="#ffd21a", width=5),
    shape("ellipse", (794, 262, 11, 11), fill="#000000", stroke=None),
    shape("ellipse", (798, 257, 4, 4), fill="#ffffff", stroke=None),
    shape("path", "M 750 232 Q 795 218 835 240", stroke=OUTLINE, width=10),
]


def main() -> None:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    # 1000 units to the inch: the frame is 1.3 by 1 inch, between the two
    # controls that show it.
    wmfwriter.write(str(root / "data" / "Beeld" / "roofvogel.wmf"), EAGLE, WIDTH, HEIGHT, 1000)
    if len(sys.argv) > 2:
        Path(sys.argv[2]).write_text(wmfwriter.svg_twin(EAGLE, WIDTH, HEIGHT))


if __name__ == "__main__":
    main()
