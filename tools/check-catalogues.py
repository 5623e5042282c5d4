#!/usr/bin/env python3
"""Fails when a text the program shows is missing from a translation catalogue.

Runs lupdate over the program's sources into a temporary catalogue and compares every message it
finds (context, source text, disambiguation) with qml/languages/{ru,by,ua}.ts: each must be there
with a translation, except the messages the Belarusian and Ukrainian catalogues leave out on
purpose (OMITTED below). Usage: check-catalogues.py LUPDATE SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_FOLDERS = ["app", "config", "database", "records", "kit", "diagnostic", "exchange", "qml"]
SOURCE_SUFFIXES = (".cpp", ".h", ".qml", ".js")
LANGUAGES = ["ru", "by", "ua"]

_FILE_DIALOG = [("DefaultFileDialog", text) for text in (
    "Accessed", "Add the current directory as a favorite", "Cancel", "Choose", "Filename",
    "Go up to the folder containing this one", "Modified", "Open", "Remove favorite", "Save", "Size")]
# Shown untranslated in both: present in the catalogue without a translation.
_DEVICE_INFO = [("DeviceInfo", text) for text in ("No", "Yes", "kPa", "°C")]

# The messages each catalogue leaves out or leaves untranslated on purpose: they show in English.
OMITTED = {
    "ru": [],
    "by": _FILE_DIALOG + _DEVICE_INFO,
    "ua": _FILE_DIALOG + _DEVICE_INFO + [
        ("App", "Categorie list"),
        ("App", "Objects list"),
        ("App", "Process exit code: %1, %2"),
        ("App", "Save Dump File"),
        ("App", "Uploading dump finished."),
        ("App", "Uploading dump started. File will be saved: %1"),
        ("Categories", "Enter category name..."),
        ("Category", "Category \"%1\" will be skipped because it's in the trash."),
        ("Downloader", "Test \"%1\" will be removed, because line doesn't exits"),
        ("Header", "Program updates available. Version: "),
        ("Lines", "Enter line name..."),
        ("Object", "Object \"%1 > %2\" will be skipped because it's in the trash."),
        ("ObjectLine", "Objectline \"%1 > %2 > %3\" will be skipped because it's in the trash."),
        ("Step", "Step \"%1\" in template \"%2\" will be skipped because it's in the trash."),
        ("Upload", "Upload dump via file"),
        ("User", "User \"%1\" will be skipped because it's in the trash."),
        ("User", "User will be skipped because it's in the trashcan."),
    ],
}


def messages(path):
    """{(context, source, disambiguation): translation text, "" when untranslated}"""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            text = ""
            if translation is not None and translation.get("type") not in ("unfinished", "obsolete", "vanished"):
                text = translation.text or ""
            found[(name, message.findtext("source"), message.findtext("comment") or "")] = text
    return found


def source_files(top):
    for folder in SOURCE_FOLDERS:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(root, name)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lupdate, top = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as temp:
        listing = os.path.join(temp, "sources.lst")
        with open(listing, "w", encoding="utf-8") as out:
            out.write("\n".join(source_files(top)) + "\n")
        scanned = os.path.join(temp, "scanned.ts")
        subprocess.run([lupdate, "-silent", "-locations", "none", "@" + listing, "-ts", scanned], check=True)
        shown = messages(scanned)
    if not shown:
        sys.exit("lupdate found no texts in %s" % top)

    missing = []
    for language in LANGUAGES:
        catalogue = messages(os.path.join(top, "qml", "languages", language + ".ts"))
        omitted = set(OMITTED[language])
        for key in sorted(shown):
            if catalogue.get(key) or (key[0], key[1]) in omitted:
                continue
            state = "untranslated" if key in catalogue else "missing"
            disambiguation = " [%s]" % key[2] if key[2] else ""
            missing.append("  %s.ts %s: context %s, source %r%s" % (language, state, key[0], key[1], disambiguation))
    if missing:
        print("%d texts shown by the program have no translation (add rows to tools/make-catalogues.py "
              "and run it):" % len(missing))
        print("\n".join(missing))
        sys.exit(1)
    print("%d texts, each translated in %s (apart from the deliberate omissions)." % (len(shown), ", ".join(LANGUAGES)))


if __name__ == "__main__":
    main()
