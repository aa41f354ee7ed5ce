#!/usr/bin/env python3
"""Reads an exported session history as a spreadsheet would: with Python's
csv module, every row checked against the header's types. Prints each row as
JSON, numbers as numbers, and exits 1 naming the first row that is wrong."""
import csv
import datetime
import json
import sys

HEADER = ["session_started", "list", "activity", "started", "stopped",
          "percent_completed", "duration_seconds", "session_duration_seconds"]


def date_time(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def main(path):
    with open(path, newline="", encoding="utf-8") as handle:
        rows = list(csv.reader(handle))
    if not rows or rows[0] != HEADER:
        sys.exit("header: %r" % (rows[:1],))
    sessions = {}
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(HEADER):
            sys.exit("row %d has %d fields: %r" % (number, len(row), row))
        try:
            for column in (0, 3, 4):
                date_time(row[column])
            percent = float(row[5])
            duration = int(row[6])
            session = int(row[7])
        except ValueError as error:
            sys.exit("row %d: %s" % (number, error))
        if duration < 0 or session < duration:
            sys.exit("row %d: durations %d of %d" % (number, duration, session))
        key = (row[0], row[1])
        total, visits = sessions.get(key, (session, 0))
        if total != session:
            sys.exit("row %d: the session's length changed" % number)
        sessions[key] = (session, visits + duration)
        print(json.dumps([row[1], row[2], percent, duration, session], ensure_ascii=False))
    for key, (total, visits) in sessions.items():
        if total != visits:
            sys.exit("session %r lasts %d, its visits %d" % (key, total, visits))


if __name__ == "__main__":
    main(sys.argv[1])
