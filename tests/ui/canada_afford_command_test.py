#!/usr/bin/env python3
"""Runs `quorvel --afford --canada` as a user would (no display, a settings
folder of its own) and compares its CSV with tests/arithmetic/
canada_afford_reference.py, worked from the rules with Python's decimal module.

usage: canada_afford_command_test.py QUORVEL_BINARY
"""
import itertools
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
from cli_world import CommandLineWorld, check, finish  # noqa: E402
import canada_afford_reference as reference  # noqa: E402

QUORVEL = sys.argv[1]

# 500,000 with 25,000 down at 4.79 % for 30 years; taxes 4,200 (insurance is not read).
WORKSHEET = (b"[LastValues]\nSalesPrice=500000\nDownpayment=25000\nActualLoan=1\nInterestRate=4.79\n"
             b"term=30\nAnnualTaxes=4200\nAnnualInsurance=1200\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")
SAVED = ["--rate", "4.79", "--years", "30", "--down", "25000", "--taxes", "4200"]

# Every down payment of the table against rates below and above 3.25 % (where
# the 5.25 % floor gives way to the rate + 2 %), 25 and 30 years, with and
# without condo fees and debts.
TABLE = []
for (income, debts), down, rate, years, condo in itertools.product(
        [("85000", "0"), ("140000", "650"), ("260000", "2400")], ["5", "10", "15", "20"], ["2.89", "3.25", "4.79"],
        ["25", "30"], ["0", "480"]):
    TABLE.append(["--income", income, "--debts", debts, "--down-percent", down, "--rate", rate, "--years", years,
                  "--condo-fees", condo, "--tax-rate", "0.95", "--heating", "120"])

CASES = [
    ("an amount down: insured, then not enough down", ["--income", "300000", "--down", "60000", "--taxes", "5200",
                                                       "--rate", "4.39", "--years", "25"]),
    ("20 % or more down over 35 years, uninsured", ["--income", "180000", "--down-percent", "25", "--taxes", "4000",
                                                    "--rate", "5.09", "--years", "35"]),
    ("the 1,500,000 cap stops an insured price", ["--income", "900000", "--down", "200000", "--taxes", "9000",
                                                  "--rate", "3.99", "--years", "25"]),
    ("0 % contract rate, qualified at 5.25 %", ["--income", "95000", "--down-percent", "10", "--taxes", "3000",
                                                "--rate", "0", "--years", "25"]),
    ("odd cents of condo fees, halved", ["--income", "120000", "--down-percent", "12.5", "--taxes", "3333.33",
                                         "--rate", "4.125", "--years", "30", "--condo-fees", "365.35"]),
    ("limits changed", ["--income", "120000", "--debts", "900", "--limits", "35/42", "--down-percent", "8",
                        "--taxes", "3600", "--rate", "5.5", "--years", "25"]),
    ("no GDS limit", ["--income", "120000", "--debts", "300", "--limits", "-/44", "--down-percent", "10",
                      "--taxes", "3600", "--rate", "5.5", "--years", "25"]),
    ("monthly compounding asked for", ["--income", "120000", "--down-percent", "10", "--taxes", "3600",
                                       "--rate", "5.5", "--years", "25", "--compounding", "monthly"]),
    ("the saved worksheet fills in the loan; 500,001 would need more down", ["--income", "110000"]),
    ("5 % of 400,000 is the 20,000 down, far below GDS", ["--income", "120000", "--debts", "400", "--rate", "6",
                                                         "--years", "30", "--down", "20000", "--taxes", "500"]),
    ("10 % down up to the cap, far below GDS", ["--income", "1000000", "--rate", "5", "--years", "25",
                                                "--down-percent", "10", "--taxes", "3600"]),
    ("100,000 down over 35 years: a dollar above 500,000 needs insurance", ["--income", "180000", "--down", "100000",
                                                                           "--taxes", "4000", "--rate", "5.09",
                                                                           "--years", "35"]),
]
# What stops the price where no ratio does, and the cases that show it.
STOPS = {"an amount down: insured, then not enough down": "MinimumDown",
         "the 1,500,000 cap stops an insured price": "PriceCap",
         "the saved worksheet fills in the loan; 500,001 would need more down": "MinimumDown",
         "5 % of 400,000 is the 20,000 down, far below GDS": "MinimumDown",
         "10 % down up to the cap, far below GDS": "PriceCap",
         "100,000 down over 35 years: a dollar above 500,000 needs insurance": "InsuredYears"}

NO_FIT = [
    ("3 % down is below the minimum", ["--income", "90000", "--down-percent", "3", "--taxes", "3000",
                                       "--rate", "4", "--years", "25"],
     "no price fits: 3 % down is below the minimum down payment (5 % of the first 500000.00 and 10 % of the rest)"),
    ("4 % down, not a one-dollar home", ["--income", "100000", "--down-percent", "4", "--taxes", "3600", "--rate", "5",
                                         "--years", "25"], "no price fits: 4 % down is below the minimum down payment"),
    ("an amount below 5 % of the cheapest price", ["--income", "100000", "--down", "0", "--taxes", "3600",
                                                   "--rate", "5", "--years", "25"],
     "a down payment of 0.00 on a home of 1.00 is less than the minimum of 0.05"),
    ("insured over 35 years", ["--income", "90000", "--down-percent", "10", "--taxes", "3000",
                               "--rate", "4", "--years", "35"], "at most 30 years"),
    ("debts over the TDS limit", ["--income", "60000", "--debts", "2300", "--down-percent", "10", "--taxes", "3000",
                                  "--rate", "4", "--years", "25"], "the TDS limit is 44 %"),
    ("heating and condo fees over the budget", ["--income", "30000", "--heating", "500", "--condo-fees", "1000",
                                                "--down-percent", "10", "--taxes", "3000", "--rate", "4",
                                                "--years", "25"], "heating and half the condo fees"),
]

ERRORS = [
    ["--afford", "--canada", "--budget", "2000"],
    ["--afford", "--canada", "--income", "100000", "--insurance", "1200"],
    ["--afford", "--canada", "--income", "100000", "--hoa", "300"],
    ["--afford", "--canada", "--income", "100000", "--mi", "0.5"],
    ["--afford", "--income", "100000", "--heating", "150"],
    ["--afford", "--income", "100000", "--condo-fees", "150"],
    ["--afford", "--canada", "--income", "100000", "--heating", "-1"],
    ["--afford", "--canada", "--income", "100000", "--compounding", "daily"],
    ["--schedule", "--canada"],
]


def expected(args):
    """The reference's answer; the saved values (listed first) give way to those given."""
    given = set(args[0::2])
    if "--down-percent" in given:
        given.add("--down")
    if "--tax-rate" in given:
        given.add("--taxes")
    merged = []
    for k in range(0, len(SAVED), 2):
        if SAVED[k] not in given:
            merged += SAVED[k:k + 2]
    return reference.expected(merged + args)


check(reference.worked() == 0, "the published premium: 15,500 on 500,000 at 85.01-90 %, 16,500 over 30 years")

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    world.write_settings(WORKSHEET)
    draw = random.Random(42)
    extra = []
    for _ in range(12):
        extra.append(("drawn", ["--income", "%d" % draw.randint(40000, 500000), "--debts", "%d" % draw.randint(0, 2000),
                                "--down-percent", "%.3f" % draw.uniform(4, 30), "--rate", "%.2f" % draw.uniform(0, 9),
                                "--years", str(draw.choice([15, 20, 25, 30])), "--tax-rate",
                                "%.3f" % draw.uniform(0.3, 2), "--heating", "%d" % draw.randint(0, 250),
                                "--condo-fees", "%d" % draw.choice([0, 0, 250, 700])]))
    answers = set()
    for name, args in [("table", a) for a in TABLE] + CASES + extra:
        r = world.run("--afford", "--canada", *args)
        kind, want = expected(args)
        if kind == "csv":
            check(r.returncode == 0 and r.stderr == b"" and r.stdout == want.encode(),
                  "%s %s: status %d, stderr %r,\n%r\ninstead of\n%r" % (name, args, r.returncode, r.stderr,
                                                                      r.stdout, want))
            row = want.split("\r\n")[1].split(",")
            answers.add((row[9], row[15] != "0.00"))
            if name in STOPS:
                check(row[9] == STOPS[name], "%s: what stops the price is %s" % (name, row[9]))
        else:
            check(r.returncode == 1 and r.stdout == b"", "%s %s: no price fits, yet status %d" % (name, args,
                                                                                            r.returncode))
    # The table reaches both ratios and both sides of 20 % down.
    check({("GDS", True), ("TDS", True), ("GDS", False), ("TDS", False)} <= answers,
          "binding ratios and premiums reached: %s" % sorted(answers))

    for name, args, said in NO_FIT:
        r = world.run("--afford", "--canada", *args)
        lines = r.stderr.decode().splitlines()
        check(expected(args)[0] == "none" and r.returncode == 1 and r.stdout == b"" and len(lines) == 1
              and lines[0].startswith("quorvel: no price fits: ") and said in lines[0],
              "%s: status %d, stdout %r, stderr %r" % (name, r.returncode, r.stdout, r.stderr))

    for args in ERRORS:
        r = world.run(*args)
        check(r.returncode == 2 and r.stdout == b"" and r.stderr.startswith(b"quorvel: "),
              "error %s: status %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout[:40], r.stderr))
    world.unchanged(WORKSHEET, "--afford --canada")

finish()
