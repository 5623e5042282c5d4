#!/usr/bin/env python3
"""Builds configuration files (".tvc", SQLite) for the tests and the benchmark.

Every file starts from the application's own layout, exchange/download_struct.sql, so a change
of the layout reaches the fixtures at once.

    make-tvc-fixtures.py OUTDIR
        good.tvc             the layout plus tools/fixtures/configuration_seed.sql
        capitalised.tvc      the same rows, every table name written with a capital letter
        version_1_5.tvc      DATABASE_VERSION "1.5"
        no_version.tvc       no DATABASE_VERSION row
        null_modified_by.tvc LAST_MODIFIED_BY is NULL (its settings table allows NULL values)
        missing_table.tvc    without the table linevalves
        junk.tvc             not an SQLite database

    make-tvc-fixtures.py --sample FILE
        the sample configuration the package installs: tools/fixtures/sample_configuration.sql,
        and on every line one piece of each kind of line equipment and its keywords

    make-tvc-fixtures.py --large FILE [--scale S]
        a generated configuration of about 10,000 objects, 20,000 lines, 5,000 templates with
        100,000 steps and 50,000 checks (times S), with a small deleted-rows list
"""

import argparse
import os
import random
import re
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT = os.path.join(HERE, "..", "exchange", "download_struct.sql")
SEED = os.path.join(HERE, "fixtures", "configuration_seed.sql")
SAMPLE = os.path.join(HERE, "fixtures", "sample_configuration.sql")


def layout_statements():
    with open(LAYOUT, encoding="utf-8") as f:
        return [piece.strip() for piece in f.read().split("#") if piece.strip()]


def create(path, statements, seed=None, after=()):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for statement in statements:
        db.execute(statement)
    if seed:
        with open(seed, encoding="utf-8") as f:
            db.executescript(f.read())
    for statement in after:
        db.execute(statement)
    db.commit()
    db.close()


def capitalised(statements):
    return [re.sub(r"CREATE TABLE (\w)(\w*)", lambda m: "CREATE TABLE " + m.group(1).upper() + m.group(2), s)
            for s in statements]


NULLABLE_SETTINGS = [
    "CREATE TABLE settings_copy (name VARCHAR(32) NOT NULL, value VARCHAR(128))",
    "INSERT INTO settings_copy SELECT name, value FROM settings",
    "DROP TABLE settings",
    "ALTER TABLE settings_copy RENAME TO settings",
    "UPDATE settings SET value = NULL WHERE name = 'LAST_MODIFIED_BY'",
]


def standard_set(outdir):
    os.makedirs(outdir, exist_ok=True)
    layout = layout_statements()
    out = lambda name: os.path.join(outdir, name)
    create(out("good.tvc"), layout, SEED)
    create(out("capitalised.tvc"), capitalised(layout), SEED)
    create(out("version_1_5.tvc"), layout, SEED,
           ["UPDATE settings SET value = '1.5' WHERE name = 'DATABASE_VERSION'"])
    create(out("no_version.tvc"), layout, SEED, ["DELETE FROM settings WHERE name = 'DATABASE_VERSION'"])
    create(out("null_modified_by.tvc"), layout, SEED, NULLABLE_SETTINGS)
    create(out("missing_table.tvc"), layout, SEED, ["DROP TABLE linevalves"])
    with open(out("junk.tvc"), "wb") as f:
        f.write(b"This is not a configuration file.\n" * 64)


def sample(path):
    # Every line binds the template's equipment slots (devices 602 to 606) to its own equipment;
    # the instructions name the equipment through the line's keywords.
    create(path, layout_statements(), SAMPLE)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE deleteddata (id INTEGER NOT NULL, name VARCHAR(64) NOT NULL, value INTEGER NOT NULL)")
    lines = db.execute("SELECT objectlines.id, objects.name, output_pressure FROM objectlines "
                       "JOIN objects ON objects.id = objectlines.object ORDER BY objectlines.id").fetchall()
    regulators = dict(db.execute("SELECT id, name FROM regulators").fetchall())
    lockers = dict(db.execute("SELECT id, name FROM lockers").fetchall())
    dumpers = dict(db.execute("SELECT id, name FROM dumpers").fetchall())
    locker, dumper = min(lockers), min(dumpers)
    for n, (line, object_name, output) in enumerate(lines):
        regulator = sorted(regulators)[n % len(regulators)]
        row = 10 * line
        db.execute("INSERT INTO lineregulators VALUES (?, ?, 602, ?, ?, 0.35)", (row, line, regulator, output))
        db.execute("INSERT INTO linelockers VALUES (?, ?, 603, ?, ?, ?, 0.12, 0.045)",
                   (row, line, locker, round(output * 0.4, 2), round(output * 1.3, 2)))
        db.execute("INSERT INTO linedumpers VALUES (?, ?, 604, ?, ?, ?, 0.2)",
                   (row, line, dumper, round(output * 1.15, 2), round(output * 1.1, 2)))
        db.execute("INSERT INTO linevalves VALUES (?, ?, 605, 1.5)", (row, line))
        db.execute("INSERT INTO linevalves VALUES (?, ?, 606, 0.75)", (row + 1, line))
        words = [("OBJECT", object_name), ("REG", regulators[regulator]), ("LOCKER", lockers[locker]),
                 ("DUMPER", dumpers[dumper])]
        db.executemany("INSERT INTO keywords VALUES (?, ?, ?, ?)",
                       [(row + k, line, keyline, word) for k, (keyline, word) in enumerate(words)])
    db.commit()
    db.close()


def large(path, scale):
    rng = random.Random(20240314)
    n = lambda count: max(1, int(count * scale))
    users, categories = n(100), n(200)
    objects, lines, templates = n(10000), n(20000), n(5000)
    checks, steps = n(50000), n(100000)
    devices_per_template, answers = 4, n(10000)
    catalogue = 100

    def rows(table, columns, generator):
        marks = ",".join("?" * len(columns))
        db.executemany("INSERT INTO %s (%s) VALUES (%s)" % (table, ",".join(columns), marks), generator)

    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode = OFF")
    db.execute("PRAGMA synchronous = OFF")
    for statement in layout_statements():
        db.execute(statement)
    db.executemany("INSERT INTO settings (name, value) VALUES (?, ?)", [
        ("DATABASE_VERSION", "1.6"), ("LANGUAGE", "ru"), ("ORGANIZATION_NAME", "Generated network"),
        ("ASSISTANT_NUMBER", "1"), ("CONFIGURATION_VERSION", "9.1"), ("CONFIGURATION_DATE", "01.02.2025 08:00"),
        ("LAST_MODIFIED_BY", "generator")])
    rows("users", ["id", "type", "unused", "login", "pass", "name", "description"],
         ((i, [0, 1, 2, 3][i % 4], 0, "user%d" % i, "%032x" % rng.getrandbits(128), "User %d" % i,
           "Generated account number %d" % i) for i in range(1, users + 1)))
    rows("categories", ["id", "owner", "name"],
         ((i, 0 if i <= 10 else 1 + i % 10, "Category %d" % i) for i in range(1, categories + 1)))
    rows("objects", ["id", "category", "name", "label", "latitude", "longitude", "address", "description",
                     "repeat_type", "repeat_value", "identify"],
         ((i, 1 + i % categories, "GRP-%d" % i, i * 1000003, round(53 + rng.random() * 3, 4),
           round(26 + rng.random() * 5, 4), "Street %d, house %d" % (i % 97, i % 31),
           "Gas regulating point number %d of the generated network" % i, i % 3, 30 * (i % 13), i)
          for i in range(1, objects + 1)))
    rows("objectlines", ["id", "object", "template", "name", "input_pressure", "input_deviation",
                         "output_pressure", "output_deviation"],
         ((i, 1 + i % objects, 1 + i % templates, "Line %d" % i, 300 + i % 300, 10, round(2 + (i % 50) / 10, 1), 5)
          for i in range(1, lines + 1)))
    rows("keywords", ["id", "line", "keyline", "word"],
         ((i, i, "%REG%", "RDNK-%d" % (i % 1000)) for i in range(1, lines + 1)))
    rows("lineregulators", ["id", "line", "device", "regulator", "out_pressure", "valve_volume"],
         ((i, i, 2, 1 + i % catalogue, 2.5, 0.35) for i in range(1, lines + 1)))
    rows("linelockers", ["id", "line", "device", "locker", "lo_pressure", "hi_pressure", "valve_volume",
                         "membrane_volume"],
         ((i, i, 3, 1 + i % catalogue, 0.9, 3.2, 0.12, 0.045) for i in range(1, lines + 1)))
    rows("linedumpers", ["id", "line", "device", "dumper", "open_pressure", "close_pressure", "valve_volume"],
         ((i, i, 4, 1 + i % catalogue, 3.0, 2.8, 0.2) for i in range(1, lines + 1)))
    rows("linevalves", ["id", "line", "device", "volume"], ((i, i, 5, 1.5) for i in range(1, lines + 1)))
    rows("regulators", ["id", "name", "normal_deviation", "dead_deviation"],
         ((i, "Regulator %d" % i, 10, 20) for i in range(1, catalogue + 1)))
    rows("lockers", ["id", "name", "lo_deviation", "hi_deviation"],
         ((i, "Locker %d" % i, 5, 5) for i in range(1, catalogue + 1)))
    rows("dumpers", ["id", "name", "open_deviation", "close_deviation"],
         ((i, "Dumper %d" % i, 15, 10) for i in range(1, catalogue + 1)))
    rows("templates", ["id", "name", "description", "edit_date"],
         ((i, "Template %d" % i, "Diagnostic algorithm %d" % i, "2024-%02d-%02d 10:00:00" % (1 + i % 12, 1 + i % 28))
          for i in range(1, templates + 1)))
    rows("devices", ["id", "template", "type", "name"],
         ((i, 1 + (i - 1) // devices_per_template, 1 + (i - 1) % devices_per_template, "Device %d" % i)
          for i in range(1, templates * devices_per_template + 1)))
    rows("checks", ["id", "template", "name", "device", "parameter", "diagram_visible", "protocol_visible"],
         ((i, 1 + i % templates, "Check %d of the generated algorithm" % i, 1 + i % (templates * devices_per_template),
           i % 4, 1, 1) for i in range(1, checks + 1)))
    rows("answers", ["id", "checkup", "answer"], ((i, 1 + i % checks, "Answer %d" % i) for i in range(1, answers + 1)))
    rows("steps", ["id", "template", "checkup", "order_index", "timeout", "confirm", "message"],
         ((i, 1 + i % templates, (1 + i % checks) if i % 2 else 0, i // templates, 30, i % 2,
           "Step %d: open the valve, wait for the pressure to settle and confirm the reading on the screen" % i)
          for i in range(1, steps + 1)))
    db.execute("CREATE TABLE deleteddata (id INTEGER NOT NULL, name VARCHAR(64) NOT NULL, value INTEGER NOT NULL)")
    trash = []
    for table, count in (("users", users), ("categories", categories), ("objects", objects),
                         ("objectlines", lines), ("steps", steps)):
        for k in range(20):
            trash.append((len(trash) + 1, table, rng.randint(1, count)))
    db.executemany("INSERT INTO deleteddata (id, name, value) VALUES (?, ?, ?)", trash)
    db.commit()
    db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("target", help="output folder, or with --large the file to write")
    parser.add_argument("--sample", action="store_true", help="write the sample configuration of the package")
    parser.add_argument("--large", action="store_true", help="write one large generated configuration")
    parser.add_argument("--scale", type=float, default=1.0, help="size factor of the large configuration")
    args = parser.parse_args()
    if args.sample:
        sample(args.target)
    elif args.large:
        large(args.target, args.scale)
    else:
        standard_set(args.target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
