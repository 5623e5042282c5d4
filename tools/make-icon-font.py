#!/usr/bin/python3
"""Builds the file dialog's icon font from Font Awesome (Debian's fonts-font-awesome).

Keeps only the glyphs the dialog draws and puts each on the code point the dialog asks for, in a
font of its own family name. Usage: make-icon-font.py SOURCE.ttf OUTPUT.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "TALVO-mera icons"

# The dialog's code point -> the Font Awesome 4 code point drawn there.
GLYPHS = {
    0xE810: 0xF148,  # up to the parent folder: "level-up"
    0xE83E: 0xF005,  # add a favourite: "star"
    0xE804: 0xF07B,  # a folder: "folder"
    0xE802: 0xF016,  # a file: "file-o"
}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = sys.argv[1], sys.argv[2]
    font = TTFont(source)
    names = font.getBestCmap()
    missing = [hex(code) for code in GLYPHS.values() if code not in names]
    if missing:
        sys.exit("%s lacks the glyphs %s" % (source, ", ".join(missing)))
    glyphs = {target: names[code] for target, code in GLYPHS.items()}

    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=sorted(set(glyphs.values())))
    subsetter.subset(font)

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(glyphs)
    font["cmap"].tables = [t for t in font["cmap"].tables if t.isUnicode() and t.format in (4, 12)]

    name = font["name"]
    for record in list(name.names):
        if record.nameID in (1, 4, 16):
            name.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            name.setName(FAMILY.replace(" ", "-"), 6, record.platformID, record.platEncID, record.langID)
    font.save(output)


if __name__ == "__main__":
    main()
