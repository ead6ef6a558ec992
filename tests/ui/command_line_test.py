#!/usr/bin/env python3
"""Runs the built program's command line as a user would: no display, a settings
folder of its own. The expected CSV comes from tests/arithmetic/schedule_reference.py.

usage: command_line_test.py QUORVEL_BINARY
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
from cli_world import CommandLineWorld, check, finish  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
import schedule_reference  # noqa: E402

QUORVEL = sys.argv[1]


def reference_csv(*args):
    out = subprocess.run([sys.executable, os.path.join(HERE, "..", "arithmetic", "schedule_reference.py"),
                          "csv", *args], capture_output=True, check=True)
    return out.stdout


WORKSHEET = (b"[LastValues]\nSalesPrice=100000\nDownpayment=20000\nActualLoan=1\nInterestRate=6\n"
             b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    folder, ini, env = world.folder, world.ini, world.env
    run, write_settings, unchanged = world.run, world.write_settings, world.unchanged

    r = run("--version")
    check((r.returncode, r.stdout, r.stderr) == (0, b"Quorvel 4.0\n", b""), "--version prints Quorvel 4.0")
    r = run("--help")
    check(r.returncode == 0 and b"--schedule" in r.stdout and b"--lump <AMOUNT@MONTH>" in r.stdout, "--help")

    # The saved worksheet: 100,000 less 20,000 at 6 % for 30 years.
    write_settings(WORKSHEET)
    r = run("--schedule", "--start", "2027-01")
    check(r.returncode == 0 and r.stderr == b"", "saved worksheet: exit 0, quiet")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"), "saved worksheet: the reference CSV")
    unchanged(WORKSHEET, "--schedule")

    # Extras given on the command line.
    extras = ["--extra", "100", "--extra-from", "13", "--lump", "5000.00@60"]
    r = run("--schedule", "--start", "2031-07", *extras)
    check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", *extras),
          "extras on the command line: the reference CSV")

    # Extras saved by the window; options replace them one by one.
    saved = WORKSHEET + b"[Schedule]\nExtraMonthly=100.00\nExtraFrom=13\nLump=5000.00\nLumpMonth=60\n"
    write_settings(saved)
    r = run("--schedule", "--start", "2031-07")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", *extras), "saved extras are used")
    r = run("--schedule", "--start", "2031-07", "--extra", "0")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", "--lump", "5000@60"),
          "--extra 0 replaces the saved monthly extra")
    unchanged(saved, "--schedule with saved extras")

    # A term the window has no button for is shown as 30 years.
    write_settings(WORKSHEET.replace(b"term=30", b"term=25"))
    r = run("--schedule", "--start", "2027-01")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"), "odd saved term: 30 years")

    # Given loan, rate and term: rounded as the fields would show them.
    r = run("--schedule", "--start", "2027-01", "--loan", "427499.996", "--rate", "3.87504", "--years", "30")
    check(r.returncode == 0 and r.stdout == reference_csv("427500", "3.875", "30", "--start", "2027-01"),
          "--loan/--rate/--years: the reference CSV")
    r = run("--schedule", "--start", "2027-01", "--loan", "12345.67", "--rate", "0", "--years", "15",
            "--extra", "1000", "--extra-from", "2")
    check(r.stdout == reference_csv("12345.67", "0", "15", "--start", "2027-01", "--extra", "1000",
                                    "--extra-from", "2"), "0 % with an extra that pays off early")

    # The latest start whose last payment still has a four-digit year.
    r = run("--schedule", "--start", "9970-01", "--loan", "80000", "--rate", "6", "--years", "30")
    check(r.returncode == 0 and r.stdout.split(b"\r\n")[-2].startswith(b"360,9999-12,"), "last month 9999-12")

    # Without --start the first payment is next month.
    r = run("--schedule")
    import datetime
    today = datetime.date.today()
    nxt = "%04d-%02d" % (today.year + today.month // 12, today.month % 12 + 1)
    check(r.stdout.split(b"\r\n")[1].startswith(b"1," + nxt.encode() + b","), "default start: next month")

    # Every error: one line on standard error, exit status 2, nothing on standard output.
    write_settings(WORKSHEET)
    errors = [
        ["--bogus"],
        ["--schedule", "--frobnicate"],
        ["--schedule", "stray"],
        ["--start", "2027-01"],
        ["--schedule", "--loan", "1,000"],
        ["--schedule", "--loan", "12abc"],
        ["--schedule", "--loan", "1000000000"],
        ["--schedule", "--extra", "-5"],
        ["--schedule", "--lump", "5000"],
        ["--schedule", "--lump", "5000@0"],
        ["--schedule", "--extra-from", "x"],
        ["--schedule", "--rate", "six"],
        ["--schedule", "--years", "25"],
        ["--schedule", "--years"],
        ["--schedule", "--loan", "0"],
        ["--schedule", "--loan", "-80000"],
        ["--schedule", "--start", "2027-13"],
        ["--schedule", "--start", "27-01"],
        # The last row's date would need a five-digit year.
        ["--schedule", "--start", "9999-12"],
        ["--schedule", "--start", "9970-02", "--loan", "80000", "--rate", "6", "--years", "30"],
    ]
    settings_errors = [
        (WORKSHEET.replace(b"Downpayment=20000", b"Downpayment=100000"), "saved loan of 0"),
        (WORKSHEET.replace(b"InterestRate=6", b"InterestRate=1e999"), "math error: a value beyond the double range"),
    ]
    for args in errors:
        r = run(*args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and len(lines) == 1 and lines[0].startswith("quorvel: "),
              "error %s: status %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout[:40], r.stderr))
    for content, what in settings_errors:
        write_settings(content)
        r = run("--schedule")
        check(r.returncode == 2 and r.stdout == b"" and len(r.stderr.splitlines()) == 1,
              "error %s: status %d, stderr %r" % (what, r.returncode, r.stderr))
        unchanged(content, what)
    os.remove(ini)
    os.mkdir(ini)  # there, but no file to read
    r = run("--schedule")
    check(r.returncode == 2 and r.stdout == b"" and b"cannot read" in r.stderr, "unreadable settings file")

# The window itself with no display at all: a plain message, not Qt's abort.
no_display = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
r = subprocess.run([QUORVEL], capture_output=True, env=no_display, timeout=60)
lines = r.stderr.decode().splitlines()
check(r.returncode == 1 and len(lines) == 1 and lines[0].startswith("quorvel: ") and "--schedule" in lines[0],
      "no display: status %d, stderr %r" % (r.returncode, r.stderr[:300]))

finish()
