#!/usr/bin/env python3
"""The command line's CSV files (which the windows' Export CSV writes byte for
byte) opened by LibreOffice Calc: every header cell is text, every figure a
number equal to the file's, a dated row's date a date, a word (the binding
limit) text and an empty cell empty. Skips (77) without soffice.

    spreadsheet_check.py <quorvel>
"""
import os
import shutil
import subprocess
import sys
import tempfile

from calc_sheet import cells, convert, soffice_or_skip

QUORVEL = sys.argv[1]
SOFFICE = soffice_or_skip()

JOBS = {
    "afford": ["--afford", "--income", "100000", "--debts", "500", "--rate", "6.5", "--years", "30",
               "--down-percent", "20", "--tax-rate", "1.2", "--insurance", "1500"],
    "afford-budget": ["--afford", "--budget", "2000", "--rate", "6.5", "--years", "30", "--down", "40000",
                      "--taxes", "2400", "--insurance", "1500"],
    "compare": ["--compare", "--loan", "300000", "--value", "400000", "--horizon", "30",
                "--offer", "6.5,30", "--offer", "6,40,1,0"],
    "biweekly": ["--schedule", "--loan", "400000", "--rate", "5", "--years", "25", "--frequency",
                 "biweekly-accelerated", "--compounding", "semi-annual", "--start", "2027-01-01"],
    "monthly-from-the-31st": ["--schedule", "--loan", "80000", "--rate", "6", "--years", "2", "--start", "2027-01-31"],
    "schedule-mi": ["--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--value", "400000",
                    "--mi", "0.46", "--start", "2027-01-31"],
    "schedule-fha": ["--schedule", "--loan", "289500", "--rate", "6.5", "--years", "30", "--value", "300000",
                     "--program", "fha", "--start", "2027-01-15"],
    "compare-programs": ["--compare", "--loan", "289500", "--value", "300000", "--offer", "6.5,30,0,0,fha",
                         "--offer", "6.25,30,0,0,va", "--offer", "6.25,30,0,0,usda"],
    "afford-program": ["--afford", "--income", "96000", "--debts", "450", "--rate", "6.5", "--years", "30",
                       "--down", "45000", "--taxes", "4800", "--insurance", "1500", "--program", "fha",
                       "--savings", "60000", "--closing-percent", "3"],
    "applied-monthly": ["--schedule", "--loan", "300000", "--rate", "6.5", "--years", "30", "--frequency",
                        "biweekly-accelerated", "--applied", "monthly", "--start", "2027-01-04"],
}


failures = 0
passes = 0


def check(ok, what):
    global failures, passes
    print(("ok   - " if ok else "FAIL - ") + what)
    if ok:
        passes += 1
    else:
        failures += 1


work = tempfile.mkdtemp()
try:
    env = dict(os.environ, QUORVEL_COMMON_APPDATA=os.path.join(work, "none"), QT_QPA_PLATFORM="offscreen")
    for name, arguments in JOBS.items():
        csv = subprocess.run([QUORVEL] + arguments, env=env, capture_output=True, check=True).stdout.decode()
        path = os.path.join(work, name + ".csv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(csv)
        fods = convert(SOFFICE, path, work, infilter="CSV:44,34,76,1")
        sheet = [[(kind, value or shown) for kind, value, shown in row] for row in cells(fods) if row]
        lines = [line.split(",") for line in csv.split("\r\n" if "\r\n" in csv else "\n") if line]
        check(len(sheet) >= len(lines), "%s: %d rows read" % (name, len(lines)))
        bad = []
        for r, fields in enumerate(lines):
            row = sheet[r] + [("", "")] * (len(fields) - len(sheet[r]))
            for c, field in enumerate(fields):
                kind, value = row[c]
                header = lines[0][c]
                if r == 0:
                    expected = "string"
                elif field == "":
                    expected = ""
                elif header == "Date":
                    expected = "date"
                elif header in ("Binding", "Program", "Limit") or field == "never":
                    expected = "string"
                else:
                    expected = "float"
                if kind != expected:
                    bad.append("%s in row %d, %s: %s, not %s" % (field, r + 1, header, kind or "empty", expected))
                elif expected == "float" and float(value) != float(field):
                    bad.append("%s in row %d, %s: read as %s" % (field, r + 1, header, value))
                elif expected == "date" and value != field:
                    bad.append("%s in row %d: the date %s" % (field, r + 1, value))
        check(not bad, "%s: every cell's type and value%s" % (name, "".join("\n       " + b for b in bad[:5])))
finally:
    shutil.rmtree(work, ignore_errors=True)

print("%d passed, %d failed" % (passes, failures))
sys.exit(1 if failures else 0)
