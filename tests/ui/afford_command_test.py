#!/usr/bin/env python3
"""Runs `quorvel --afford` as a user would: no display, a settings folder of its
own. The expected CSV comes from tests/arithmetic/afford_reference.py, which
also checks for every row that the price's housing fits the budget and one
dollar more does not.

usage: afford_command_test.py QUORVEL_BINARY
"""
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
from cli_world import CommandLineWorld, check, finish  # noqa: E402
import afford_reference  # noqa: E402

QUORVEL = sys.argv[1]

# 300,000 with 60,000 down at 6.25 % for 20 years; taxes 3,600, insurance 1,200.
WORKSHEET = (b"[LastValues]\nSalesPrice=300000\nDownpayment=60000\nActualLoan=1\nInterestRate=6.25\n"
             b"term=20\nAnnualTaxes=3600\nAnnualInsurance=1200\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")
SAVED = ["--rate", "6.25", "--years", "20", "--down", "60000", "--taxes", "3600", "--insurance", "1200"]
LOAN = ["--rate", "6.5", "--years", "30", "--insurance", "1500"]

CASES = [
    ("first worked example", ["--income", "100000", "--debts", "500", "--limits", "28/36", "--down-percent", "20",
                              "--tax-rate", "1.2"] + LOAN),
    ("second worked example: exactly at 80 %", ["--income", "60000", "--down", "40000", "--taxes", "2400",
                                                "--mi", "0.6"] + LOAN),
    ("mortgage insurance binding above 80 %", ["--income", "150000", "--down", "20000", "--taxes", "2400",
                                               "--mi", "0.85"] + LOAN),
    ("mortgage insurance on every price, 5 % down", ["--income", "85000", "--down-percent", "5", "--tax-rate", "1.1",
                                                     "--mi", "0.7"] + LOAN),
    ("19.999 % down: insurance from $501 up", ["--income", "85000", "--down-percent", "19.999", "--tax-rate", "1.1",
                                               "--mi", "0.7"] + LOAN),
    ("dues", ["--income", "120000", "--down-percent", "10", "--taxes", "5000", "--hoa", "425.50"] + LOAN),
    ("0 %", ["--income", "70000", "--rate", "0", "--years", "15", "--down", "25000", "--taxes", "1800",
             "--insurance", "900"]),
    ("1 year", ["--income", "250000", "--rate", "7.125", "--years", "1", "--down", "5000", "--taxes", "1000",
                "--insurance", "600"]),
    ("50 years", ["--income", "90000", "--rate", "5.875", "--years", "50", "--down-percent", "3.5",
                  "--tax-rate", "0.95", "--insurance", "1100", "--mi", "0.55"]),
    ("a budget instead of an income", ["--budget", "2750", "--down-percent", "15", "--tax-rate", "1.25",
                                       "--mi", "0.5"] + LOAN),
    ("no housing limit", ["--income", "100000", "--debts", "750", "--limits", "-/50", "--down", "50000",
                          "--taxes", "4000"] + LOAN),
    ("no total limit", ["--income", "100000", "--debts", "3000", "--limits", "31/-", "--down", "50000",
                        "--taxes", "4000"] + LOAN),
    ("the total limit binding", ["--income", "100000", "--debts", "1200", "--down", "50000",
                                 "--taxes", "4000"] + LOAN),
    ("FHA limits, a tie at the cent", ["--income", "100000", "--debts", "1000", "--limits", "31/43",
                                       "--down-percent", "3.5", "--tax-rate", "1.3", "--mi", "0.55"] + LOAN),
    ("the top of the price field", ["--budget", "999999999.99", "--down-percent", "20", "--tax-rate", "1"] + LOAN),
    ("values rounded as the fields round them", ["--income", "100000.004", "--limits", "28.0004/36",
                                                 "--rate", "6.12345", "--years", "30", "--down", "20000.005",
                                                 "--taxes", "3000", "--insurance", "1000"]),
    ("the saved worksheet fills in the loan", ["--income", "100000"]),
    ("compounded semi-annually", ["--income", "100000", "--down-percent", "10", "--tax-rate", "1.1", "--mi", "0.5",
                                  "--compounding", "semi-annual"] + LOAN),
    ("semi-annually, 25 years, saved loan", ["--income", "130000", "--years", "25", "--compounding", "semi-annual"]),
    ("compounded monthly: as with each payment", ["--income", "100000", "--down", "30000", "--taxes", "3000",
                                                  "--compounding", "monthly"] + LOAN),
]

NO_FIT = [
    ("debts over the total limit", ["--income", "60000", "--debts", "1900"] + LOAN + ["--down", "1", "--taxes", "1"],
     "38 %"),
    ("dues over the budget", ["--budget", "400", "--hoa", "400"] + LOAN + ["--down", "1", "--taxes", "1"], "400.00"),
    ("taxes and insurance alone over the budget", ["--budget", "300", "--down", "40000", "--taxes", "2400"] + LOAN,
     "300.00"),
    # In the window's words (one sentence for both).
    ("a housing limit of 0 %", ["--income", "60000", "--limits", "0/36"] + LOAN + ["--down", "1", "--taxes", "1"],
     "no price fits: a housing limit of 0 % leaves nothing for housing"),
    ("a down payment beyond every price", ["--budget", "2000", "--down", "999999999"] + LOAN + ["--taxes", "1"],
     "no price fits: the down payment of 999999999.00 pays for any price up to 99999999.00 without a loan"),
]

ERRORS = [
    ["--afford"],
    ["--afford", "--income", "1", "--budget", "1"],
    ["--afford", "--income", "0"],
    ["--afford", "--budget", "-5"],
    ["--afford", "--income", "1e5"],
    ["--afford", "--income", "100000", "--limits", "101/36"],
    ["--afford", "--income", "100000", "--limits", "-/-"],
    ["--afford", "--income", "100000", "--limits", "28"],
    ["--afford", "--income", "100000", "--rate", "1000"],
    ["--afford", "--income", "100000", "--years", "0"],
    ["--afford", "--income", "100000", "--years", "51"],
    ["--afford", "--income", "100000", "--years", "30.5"],
    ["--afford", "--income", "100000", "--down-percent", "100"],
    ["--afford", "--income", "100000", "--down-percent", "-1"],
    ["--afford", "--income", "100000", "--down", "1", "--down-percent", "10"],
    ["--afford", "--income", "100000", "--taxes", "1", "--tax-rate", "1"],
    ["--afford", "--income", "100000", "--debts", "-1"],
    ["--afford", "--income", "100000", "--hoa", "1,5"],
    ["--afford", "--income", "100000", "--mi", "abc"],
    ["--afford", "--income", "100000", "--start", "2027-01"],
    ["--afford", "--income", "100000", "--compounding", "yearly"],
    ["--afford", "--compare", "--income", "100000"],
    ["--income", "100000"],
]


ALTERNATIVES = {"--down": "--down-percent", "--down-percent": "--down", "--taxes": "--tax-rate",
                "--tax-rate": "--taxes"}


def expected(args):
    """The reference's answer; saved values (listed first) give way to the options given and their alternatives."""
    given = set(args[0::2][len(SAVED) // 2:]) if args[:len(SAVED)] == SAVED else set(args[0::2])
    given |= {ALTERNATIVES[g] for g in given if g in ALTERNATIVES}
    merged = []
    if args[:len(SAVED)] == SAVED:
        for k in range(0, len(SAVED), 2):
            if SAVED[k] not in given:
                merged += SAVED[k:k + 2]
        args = args[len(SAVED):]
    return afford_reference.expected(merged + args)


with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    run, write_settings, unchanged = world.run, world.write_settings, world.unchanged

    r = run("--help")
    check(r.returncode == 0 and b"--afford" in r.stdout and b"--limits <HOUSING/TOTAL>" in r.stdout,
          "--help lists --afford")

    write_settings(WORKSHEET)
    for name, args in CASES:
        r = run("--afford", *args)
        # The reference is given the saved values the job reads; given ones come later and win.
        kind, want = expected(SAVED + args)
        check(kind == "csv" and r.returncode == 0 and r.stderr == b"" and r.stdout == want.encode(),
              "%s: status %d, stderr %r,\n%r\ninstead of\n%r" % (name, r.returncode, r.stderr, r.stdout, want))
    unchanged(WORKSHEET, "--afford")

    # Drawn at random (the same every run).
    draw = random.Random(25)
    for _ in range(15):
        args = ["--income", "%d" % draw.randint(20000, 400000), "--debts", "%d" % draw.randint(0, 1500),
                "--limits", draw.choice(["28/36", "-/45", "-/50", "31/43", "-/41", "33.5/-"]),
                "--rate", "%.3f" % draw.uniform(0, 12), "--years", str(draw.randint(1, 50)),
                "--insurance", "%d" % draw.randint(0, 4000), "--hoa", "%d" % draw.choice([0, 0, 150, 600]),
                "--mi", draw.choice(["0", "0.3", "0.55", "1.2"])]
        args += (["--down-percent", "%.3f" % draw.uniform(0, 40)] if draw.random() < 0.5
                 else ["--down", "%d" % draw.randint(0, 150000)])
        args += (["--tax-rate", "%.3f" % draw.uniform(0, 2.5)] if draw.random() < 0.5
                 else ["--taxes", "%d" % draw.randint(0, 9000)])
        r = run("--afford", *args)
        kind, want = expected(args)
        if kind == "csv":
            check(r.returncode == 0 and r.stdout == want.encode(),
                  "%s: status %d, %r instead of %r" % (args, r.returncode, r.stdout, want))
        else:
            check(r.returncode == 1 and r.stdout == b"", "%s: no price fits, yet status %d" % (args, r.returncode))

    for name, args, said in NO_FIT:
        r = run("--afford", *args)
        kind, _ = expected(SAVED + args)
        lines = r.stderr.decode().splitlines()
        check(kind == "none" and r.returncode == 1 and r.stdout == b"" and len(lines) == 1
              and lines[0].startswith("quorvel: no price fits: ") and said in lines[0],
              "%s: status %d, stdout %r, stderr %r" % (name, r.returncode, r.stdout, r.stderr))
    r = run("--afford", "--income", "60000", "--debts", "1900", *LOAN, "--down", "1", "--taxes", "1")
    check(b"your other debts already take 38 % of your income; the total limit is 36 %" in r.stderr,
          "the debts' share and the limit: %r" % r.stderr)

    for args in ERRORS:
        r = run(*args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and 1 <= len(lines) <= 2 and lines[0].startswith("quorvel: ")
              and lines[1:] in ([], ["Try 'quorvel --help' for more information."]),
              "error %s: status %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout[:40], r.stderr))
    unchanged(WORKSHEET, "errors and no fits")

    # Everything given: no settings file is needed, and none is written.
    os.remove(world.ini)
    r = run("--afford", "--budget", "2000", *SAVED)
    check(r.returncode == 0 and r.stdout == expected(["--budget", "2000"] + SAVED)[1].encode(),
          "all given without a settings file")
    check(os.listdir(world.folder) == [], "all given: no settings file written")

finish()
