#!/usr/bin/python3
"""Moves the recorded pressure points of one check of a test onto an even time grid.

Usage: script.py <test_id> <checkup_id>

The points in the local database's data table are replaced by at most 10,000 points evenly spaced
between the first and the last recorded time, their values linearly interpolated. The database
account comes from the installation's configuration file (TALVOMERA_LAPTOP_CONFIG or
/etc/talvomera-laptop/talvomera-laptop.conf): [interpolation] user and password, the password
falling back to [database] password; [database] socket and port name the local server.
Nothing is changed unless the whole replacement commits.
"""

import os
import sys
from decimal import Decimal

MAX_POINTS = 10000
DATABASE = "talvomera_laptop"
DEFAULT_CONFIG = "/etc/talvomera-laptop/talvomera-laptop.conf"
DEFAULT_SOCKET = "/run/mysqld/mysqld.sock"


def read_configuration(path):
    """The file's values as {"group/key": value}, read the way the application reads them: a
    value is taken exactly as written, one pair of surrounding double quotes removed."""
    values = {}
    group = ""
    with open(path, encoding="utf-8") as source:
        for raw in source:
            line = raw.strip()
            if not line or line.startswith(";") or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1].strip()
                continue
            equals = line.find("=")
            if equals <= 0:
                continue
            key = line[:equals].strip()
            value = line[equals + 1:].strip()
            if len(value) >= 2 and value.startswith('"') and value.endswith('"'):
                value = value[1:-1]
            values[group + "/" + key if group else key] = value
    return values


def connection_options():
    path = os.environ.get("TALVOMERA_LAPTOP_CONFIG") or DEFAULT_CONFIG
    values = read_configuration(path)
    user = values.get("interpolation/user", "")
    if not user:
        raise RuntimeError("no database account in [interpolation] user of " + path)
    password = values.get("interpolation/password", values.get("database/password", ""))
    options = {"host": "localhost", "user": user, "password": password, "database": DATABASE}
    socket = values.get("database/socket", "")
    if not socket and os.path.exists(DEFAULT_SOCKET):
        socket = DEFAULT_SOCKET
    if socket:
        options["unix_socket"] = socket
    port = values.get("database/port", "")
    if port:
        options["port"] = int(port)
    return options


def connect(options):
    import pymysql
    return pymysql.connect(**options)


def read_points(options, test_id, check_id):
    connection = connect(options)
    try:
        with connection.cursor() as cursor:
            cursor.execute("SELECT test, checkup, value, time FROM data WHERE test = %s AND checkup = %s",
                           (test_id, check_id))
            return list(cursor.fetchall())
    finally:
        connection.close()


def resample(rows):
    """(times, values): min(n, 10,000) even times from the first to the last recorded time and
    the values on the straight lines between the recorded points around each."""
    import numpy as np
    if len(rows) < 2:
        raise ValueError("linear interpolation needs at least two points, got %d" % len(rows))
    times = np.array([float(row[3]) for row in rows])
    values = np.array([float(row[2]) for row in rows])
    order = np.argsort(times, kind="stable")
    times = times[order]
    values = values[order]
    count = min(len(rows), MAX_POINTS)
    new_times = np.linspace(times[0], times[-1], count)
    # The grid lies within the recorded times, so no point needs extrapolation; np.interp also
    # stays finite where two points share a time.
    new_values = np.interp(new_times, times, values)
    if not (np.all(np.isfinite(new_values)) and np.all(np.isfinite(new_times))):
        raise ValueError("interpolation gave values that are not numbers")
    return new_times, new_values


def replace_points(options, test_id, check_id, times, values):
    rows = [(test_id, check_id, Decimal(repr(float(value))), float(time)) for time, value in zip(times, values)]
    connection = connect(options)
    try:
        connection.begin()
        with connection.cursor() as cursor:
            cursor.execute("DELETE FROM data WHERE test = %s AND checkup = %s", (test_id, check_id))
            cursor.executemany("INSERT INTO data (test, checkup, value, time) VALUES (%s, %s, %s, %s)", rows)
        connection.commit()
    except BaseException:
        connection.rollback()
        raise
    finally:
        connection.close()


def main(arguments):
    if len(arguments) != 3:
        print("Usage: python script.py <test_id> <checkup_id>")
        return 0
    test_id = int(arguments[1])
    check_id = int(arguments[2])
    options = connection_options()

    rows = read_points(options, test_id, check_id)
    print("Data count before interpolation:", len(rows))
    times, values = resample(rows)
    print("Data count after interpolation:", len(times))
    replace_points(options, test_id, check_id, times, values)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
