#!/usr/bin/env python3
"""Writes the package's machine-readable copyright file (packaging/copyright)
from the credits of the pictures, sounds and tunes in data/credits-*.txt, so
that the two cannot drift apart. Every picture the program ships must have
its credits; a missing one is an error.

Usage: make-copyright.py [--check]
  --check  write nothing; fail when packaging/copyright is not what the
           credits give (the test suite runs this)
"""

import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "packaging" / "copyright"
OURS = "2026 Onthoudtal-ontwikkelaars <info@veloma.example>"

HEADER = f"""\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Onthoudtal
Upstream-Contact: Onthoudtal-ontwikkelaars <info@veloma.example>
Source: https://www.veloma.example
Comment: Made from data/credits-beeld.txt and data/credits-geluid.txt by
 packaging/make-copyright.py. The paths are those of the source tree: data/
 is laid down as /usr/lib/onthoudtal, pictures/ is built into the program.

Files: *
Copyright: {OURS}
License: GPL-3.0-or-later
"""

LICENCES = """\
License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 This program is distributed in the hope that it will be useful, but WITHOUT
 ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or
 FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for
 more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in "/usr/share/common-licenses/GPL-3".

License: CC0-1.0
 To the extent possible under law, the authors have dedicated all copyright
 and related and neighboring rights to this work to the public domain
 worldwide. This work is distributed without any warranty.
 .
 On Debian systems, the complete text of the Creative Commons Zero v1.0
 Universal licence can be found in "/usr/share/common-licenses/CC0-1.0".

License: public-domain
 The bird drawings marked so come from the Open Clip Art Library, as
 packaged in Debian 12 (openclipart-svg 1:0.18+dfsg-19). Their artists
 dedicated them to the public domain with the Creative Commons Public Domain
 Dedication, recorded in that package's copyright file: the person who
 associated a work with this dedication has dedicated it to the public
 domain by waiving all of their rights to the work worldwide under copyright
 law, to the extent allowed by law.
"""


class CreditsError(Exception):
    pass


def comment(lines):
    """A field's continuation lines: indented by one space, an empty line as
    a lone full stop."""
    return "\n".join(" " + line if line.strip() else " ." for line in lines)


def wrapped(text):
    """One credit as lines of at most 78 characters."""
    return textwrap.wrap(" ".join(text.split()), 78, break_on_hyphens=False, break_long_words=False)


def own_or_public_domain(text):
    """The copyright holder and licence of one part of a picture as its
    credit describes it."""
    flat = " ".join(text.split())
    if "public domain (Open Clip Art" in flat:
        author = re.search(r"\bby (.+?);", flat)
        if not author:
            raise CreditsError(f"no author in: {flat}")
        name = author.group(1)
        if name.startswith("author not named"):
            name = "an artist of the Open Clip Art Library, not named in the drawing"
        return name, "public-domain"
    if "CC0-1.0" in flat and "own work" in flat:
        return OURS, "CC0-1.0"
    raise CreditsError(f"licence not recognised in: {flat}")


def picture_stanzas(credits):
    """One stanza for every picture in Beeld, one for the pictures built into
    the program."""
    stanzas = []
    named = set()
    entries = re.findall(r"^(\S+\.(?:jpg|wmf))\n((?:[ \t]+\S.*\n?)+)", credits, re.M)
    for name, body in entries:
        # A part begins with its label ("bird:", "background 'sky':").
        parts = re.split(r"\n(?=    [\w' ]+:)", body.rstrip("\n"))
        holders, licences, notes = [], [], []
        for part in parts:
            holder, licence = own_or_public_domain(part)
            if holder not in holders:
                holders.append(holder)
            if licence not in licences:
                licences.append(licence)
            notes += wrapped(part)
        named.add(name)
        stanzas.append(
            f"Files: data/Beeld/{name}\n"
            f"Copyright: {holders[0]}\n"
            + "".join(f" {holder}\n" for holder in holders[1:])
            + f"License: {' and '.join(licences)}\n"
            f"Comment:\n{comment(notes)}\n"
        )
    built_in = re.search(r"^Built into the program \((\S+?)/?\)\n-+\n(.*?)\n\n", credits, re.M | re.S)
    if not built_in:
        raise CreditsError("no paragraph on the pictures built into the program")
    folder, text = built_in.group(1), built_in.group(2)
    names = [n.strip() for n in text.split(":", 1)[0].split(",")]
    holder, licence = own_or_public_domain(text)
    fonts = re.search(r"^Fonts: (.*?)(?:\n\n|\Z)", credits, re.M | re.S)
    notes = wrapped(text) + (wrapped(fonts.group(0)) if fonts else [])
    stanzas.append(
        "Files: " + "\n ".join(f"{folder}/{n}" for n in names) + "\n"
        f"Copyright: {holder}\n"
        f"License: {licence}\n"
        f"Comment:\n{comment(notes)}\n"
    )
    # The menu and software-centre icons are the same drawing as the
    # program's window icon.
    stanzas.append(
        "Files: packaging/icons/*\n tools/pictures/embedded/*\n tools/pictures/birds/*\n"
        f"Copyright: {holder}\n"
        f"License: {licence}\n"
        "Comment: The drawings of the pictures built into the program and of the\n"
        " birds drawn for this program; the icons are the window icon's robin\n"
        " rendered at every size.\n"
    )
    return stanzas, named, {f"{folder}/{n}" for n in names}


def sound_stanza(credits):
    licence = re.search(r"^Licence: (.*?)\n\n", credits, re.M | re.S)
    if not licence or "CC0-1.0" not in licence.group(1):
        raise CreditsError("the sound credits name no CC0-1.0 licence line")
    files = sorted(set(re.findall(r"\b([\w-]+\.(?:wav|mid))\b", credits)))
    tunes = re.search(r"^Tunes .*?\n-+\n(.*?)(?:\n\n|\Z)", credits, re.M | re.S)
    if not tunes:
        raise CreditsError("no table of tunes in the sound credits")
    notes = wrapped(licence.group(1)) + [""] + tunes.group(1).splitlines()
    # The spoken digits come out of espeak-ng's voice: licensed as it is.
    voice = re.search(r"^Spoken digits\n-+\n(.*?)\nFiles: (.*?)(?:\n\n|\Z)", credits, re.M | re.S)
    spoken = sorted(voice.group(2).split()) if voice else []
    own = [f for f in files if f not in spoken]
    stanza = (
        "Files: " + "\n ".join(f"data/Geluid/{f}" for f in own) + "\n tools/music/*\n"
        f"Copyright: {OURS}\n"
        "License: CC0-1.0\n"
        f"Comment:\n{comment(notes)}\n"
    )
    if spoken:
        stanza += (
            "\nFiles: " + "\n ".join(f"data/Geluid/{f}" for f in spoken) + "\n tools/voice/*\n"
            f"Copyright: {OURS}\n"
            "License: GPL-3.0-or-later\n"
            f"Comment:\n{comment(wrapped(' '.join(voice.group(1).split())))}\n"
        )
    return stanza, set(files)


def build():
    beeld = (ROOT / "data" / "credits-beeld.txt").read_text(encoding="utf-8")
    geluid = (ROOT / "data" / "credits-geluid.txt").read_text(encoding="utf-8")
    pictures, named_pictures, built_in = picture_stanzas(beeld)
    sounds, named_sounds = sound_stanza(geluid)
    missing = [f"data/Beeld/{p.name}" for p in sorted((ROOT / "data" / "Beeld").iterdir())
               if p.name not in named_pictures]
    missing += [f"data/Geluid/{p.name}" for p in sorted((ROOT / "data" / "Geluid").iterdir())
                if p.name not in named_sounds]
    missing += [f"pictures/{p.name}" for p in sorted((ROOT / "pictures").iterdir())
                if p.suffix in (".gif", ".bmp", ".ico", ".cur", ".png", ".jpg", ".xpm")
                and f"pictures/{p.name}" not in built_in]
    if missing:
        raise CreditsError("shipped without credits: " + ", ".join(missing))
    return "\n".join([HEADER] + pictures + [sounds, LICENCES])


def main():
    try:
        text = build()
    except CreditsError as error:
        sys.exit(f"make-copyright.py: {error}")
    if sys.argv[1:] == ["--check"]:
        if OUTPUT.read_text(encoding="utf-8") != text:
            sys.exit("packaging/copyright does not follow the credits: run packaging/make-copyright.py")
        print("packaging/copyright follows the credits")
        return
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
