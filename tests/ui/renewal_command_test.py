#!/usr/bin/env python3
"""Runs `quorvel --schedule --renewal YEARS` as a user would (no display, a
settings folder of its own) and compares its CSV with
tests/arithmetic/schedule_reference.py's renewal, summed from its own rows.

usage: renewal_command_test.py QUORVEL_BINARY
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
from cli_world import CommandLineWorld, check, finish  # noqa: E402

QUORVEL = sys.argv[1]
REFERENCE = os.path.join(HERE, "..", "arithmetic", "schedule_reference.py")

CASES = [
    # term, loan, rate, years, options
    ("5", "500000", "4.79", "25", ["--compounding", "semi-annual"]),
    ("5", "494950", "3.10", "30", ["--compounding", "semi-annual", "--frequency", "biweekly-accelerated"]),
    ("3", "320000", "5.25", "25", ["--compounding", "semi-annual", "--frequency", "weekly", "--start", "2027-03-15"]),
    ("1", "250000", "6.5", "30", []),
    ("10", "180000", "0", "15", ["--frequency", "twice-monthly"]),
    ("7", "400000", "6", "30", ["--extra", "200", "--lump", "10000@24", "--compounding", "monthly"]),
    # Paid off within the term: the balance is 0.00 and the totals are the whole schedule's.
    ("20", "100000", "5", "15", ["--extra", "300"]),
]

ERRORS = [["--schedule", "--renewal", "0"], ["--schedule", "--renewal", "51"], ["--schedule", "--renewal", "5y"],
          ["--compare", "--renewal", "5", "--offer", "6,30", "--offer", "7,30"]]

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    for term, loan, rate, years, opts in CASES:
        if "--start" not in opts:
            opts = opts + ["--start", "2027-02"]
        r = world.run("--schedule", "--renewal", term, "--loan", loan, "--rate", rate, "--years", years, *opts)
        want = subprocess.run([sys.executable, REFERENCE, "renewal", term, loan, rate, years, *opts],
                              capture_output=True, check=True).stdout
        check(r.returncode == 0 and r.stderr == b"" and r.stdout == want,
              "%s: status %d, %r\ninstead of\n%r" % ([term, loan, rate, years] + opts, r.returncode,
                                                   r.stdout + r.stderr, want))
    for args in ERRORS:
        r = world.run(*args)
        check(r.returncode == 2 and r.stdout == b"" and r.stderr.startswith(b"quorvel: "),
              "error %s: status %d, %r" % (args, r.returncode, r.stderr))
finish()
