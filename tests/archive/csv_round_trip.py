#!/usr/bin/env python3
"""Reads the exports csv_round_trip_writer makes with Python's own CSV reader,
as a spreadsheet would, and checks that every field comes back as written."""
import csv
import json
import os
import subprocess
import sys
import tempfile

BOM = b"\xef\xbb\xbf"
HEADERS = {
    "grid": ["序号", "题目", "等于", "答案", "批改", "日期", "时间", "备注", "存盘", "正确答案"],
    "archive": ["编号", "题目", "答案", "批改", "日期", "时间", "正确答案"],
}


def bare_line_breaks(raw):
    """Offsets of CR or LF outside quoted fields that are not part of a CRLF."""
    bad = []
    quoted = False
    i = 0
    while i < len(raw):
        byte = raw[i : i + 1]
        if byte == b'"':
            quoted = not quoted
        elif not quoted and byte == b"\r":
            if raw[i + 1 : i + 2] != b"\n":
                bad.append(i)
            i += 1
        elif not quoted and byte == b"\n":
            bad.append(i)
        i += 1
    return bad


def check(name, folder, expected_rows):
    failures = []
    path = os.path.join(folder, name + ".csv")
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(BOM):
        failures.append(f"{name}: no byte-order mark")
    if not raw.endswith(b"\r\n"):
        failures.append(f"{name}: last row not ended by CRLF")
    if bare_line_breaks(raw):
        failures.append(f"{name}: rows not ended by CRLF at {bare_line_breaks(raw)[:5]}")
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, strict=True))
    if rows[:1] != [HEADERS[name]]:
        failures.append(f"{name}: header {rows[:1]!r}")
    if len(rows) - 1 != len(expected_rows):
        failures.append(f"{name}: {len(rows) - 1} rows read, {len(expected_rows)} written")
    for number, (read, written) in enumerate(zip(rows[1:], expected_rows), start=1):
        if read != written:
            failures.append(f"{name} row {number}: read {read!r}, written {written!r}")
    return failures


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True)
        with open(os.path.join(folder, "expected.json"), encoding="utf-8") as f:
            expected = json.load(f)
        failures = []
        for name in HEADERS:
            failures += check(name, folder, expected[name])
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} mismatches")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
