#!/usr/bin/env python3
"""Runs `quorvel --compare` as a user would: no display, a settings folder of its
own. The expected CSV comes from tests/arithmetic/offer_reference.py.

usage: compare_command_test.py QUORVEL_BINARY
"""
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
from cli_world import CommandLineWorld, check, finish  # noqa: E402
REFERENCE = os.path.join(HERE, "..", "arithmetic", "offer_reference.py")
QUORVEL = sys.argv[1]


def reference_csv(value, horizon, *offers):
    out = subprocess.run([sys.executable, REFERENCE, "csv", value, str(horizon), *offers],
                         capture_output=True, check=True)
    return out.stdout


# 250,000 less 12,500 down: an Actual Loan of 237,500 (95 %) at 6.75 % for 30 years.
WORKSHEET = (b"[LastValues]\nSalesPrice=250000\nDownpayment=12500\nActualLoan=1\nInterestRate=6.75\n"
             b"term=30\nAnnualTaxes=3000\nAnnualInsurance=1200\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    folder, ini = world.folder, world.ini
    run, write_settings, unchanged = world.run, world.write_settings, world.unchanged

    r = run("--help")
    check(r.returncode == 0 and b"--compare" in r.stdout and b"--offer <OFFER>" in r.stdout, "--help lists --compare")

    write_settings(WORKSHEET)
    # (arguments, value and horizon for the reference, the reference's offers)
    cases = [
        # Loan and value from the saved worksheet; insurance ends by the 78 % rule.
        (["--offer", "6.75,30,0,995,0.55", "--offer", "6.375,30,1.25,995,0.55", "--offer", "6,15,0,995,0.35"],
         ("250000", 5), ["6.75,30,0,995,0.55,237500", "6.375,30,1.25,995,0.55,237500", "6,15,0,995,0.35,237500"]),
        # Everything given; a loan of its own; four offers; a horizon past two terms.
        (["--loan", "280000", "--value", "350000", "--horizon", "12", "--offer", "7.125,30,0,1000",
          "--offer", "6.875,20,0.25,1000", "--offer", "6.5,15,0.5,1000,0,270000.004", "--offer", "6.25,10,1,1000"],
         ("350000", 12), ["7.125,30,0,1000,0,280000", "6.875,20,0.25,1000,0,280000", "6.5,15,0.5,1000,0,270000",
                          "6.25,10,1,1000,0,280000"]),
        # Break-even never; insurance to the midpoint; values rounded as the fields round them.
        (["--value", "250000", "--loan", "247500", "--offer", "9.00004,30,0,800,0.9",
          "--offer", "9.5,30,1.0004,800,0.9"],
         ("250000", 5), ["9,30,0,800,0.9,247500", "9.5,30,1,800,0.9,247500"]),
        # 0 % and a loan of 1 year.
        (["--value", "0", "--offer", "0,1", "--offer", "12.3456,1,0.001,0.01,0.001,999.99"],
         ("0", 5), ["0,1,0,0,0,237500", "12.3456,1,0.001,0.01,0.001,999.99"]),
    ]
    for args, (value, horizon), offers in cases:
        r = run("--compare", *args)
        expected = reference_csv(value, horizon, *offers)
        check(r.returncode == 0 and r.stderr == b"" and r.stdout == expected,
              "%s: status %d, stderr %r,\n%s\ninstead of\n%s" % (args, r.returncode, r.stderr, r.stdout, expected))
    unchanged(WORKSHEET, "--compare")

    # Offers drawn at random (the same every run): every column against the reference.
    draw = random.Random(21)
    for _ in range(12):
        loan = "%d.%02d" % (draw.randint(1000, 2000000), draw.randint(0, 99))
        value = "%.2f" % (float(loan) / draw.uniform(0.6, 1.05))
        horizon = draw.randint(1, 50)
        offers = ["%s,%d,%s,%s,%s" % ("%.4f" % draw.uniform(0, 12), draw.randint(1, 50), "%.3f" % draw.uniform(0, 3),
                                      "%.2f" % draw.uniform(0, 5000),
                                      "%.3f" % draw.uniform(0, 1.5) if draw.random() < 0.5 else "0")
                  for _ in range(draw.randint(2, 4))]
        args = ["--compare", "--loan", loan, "--value", value, "--horizon", str(horizon)]
        for o in offers:
            args += ["--offer", o]
        r = run(*args)
        expected = reference_csv(value, horizon, *[o + "," + loan for o in offers])
        check(r.returncode == 0 and r.stdout == expected,
              "%s: status %d, stderr %r,\n%s\ninstead of\n%s" % (args, r.returncode, r.stderr, r.stdout, expected))

    # No settings file at all: all given, and none is written.
    os.remove(ini)
    r = run("--compare", "--loan", "100000", "--value", "125000", "--offer", "6,30", "--offer", "5.5,15,1")
    check(r.returncode == 0 and r.stdout == reference_csv("125000", 5, "6,30,0,0,0,100000", "5.5,15,1,0,0,100000"),
          "all given without a settings file")
    check(os.listdir(folder) == [], "all given: no settings file written")

    write_settings(WORKSHEET)
    offers = ["--offer", "6.5,30", "--offer", "6,30,1"]
    errors = [
        ["--compare"],
        ["--compare", "--offer", "6.5,30"],
        ["--compare"] + offers * 2 + ["--offer", "7,30"],
        ["--compare", "--offer", "6.5", "--offer", "6,30"],
        ["--compare", "--offer", "6.5,30,0,0,0,100,7", "--offer", "6,30"],
        ["--compare", "--offer", "six,30", "--offer", "6,30"],
        ["--compare", "--offer", "-6.5,30", "--offer", "6,30"],   # the window takes no negative rate either
        ["--compare", "--offer", "6,30,,100", "--offer", "6,30"],
        ["--compare", "--offer", "6,0", "--offer", "6,30"],
        ["--compare", "--offer", "6,51", "--offer", "6,30"],
        ["--compare", "--offer", "6,30.5", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,-1", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,1000", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,0,-5", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,0,1,2,3", "--offer", "6,30,0,0,-0.5"],
        ["--compare", "--offer", "6,30,0,0,0,0", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,0,0,0,1,000", "--offer", "6,30"],
        ["--compare", "--offer", "6,30,0,237500", "--offer", "6,30"],   # no amount financed
        ["--compare", "--offer", "6,30,100", "--offer", "6,30"],        # 100 points: the same
        ["--compare", "--loan", "0"] + offers,
        ["--compare", "--loan", "1000000000"] + offers,
        ["--compare", "--value", "-1"] + offers,
        ["--compare", "--value", "abc"] + offers,
        ["--compare", "--horizon", "0"] + offers,
        ["--compare", "--horizon", "51"] + offers,
        ["--compare", "--horizon", "five"] + offers,
        ["--compare", "--start", "2027-01"] + offers,
        ["--compare", "--schedule"] + offers,
        ["--schedule", "--offer", "6,30"],
        ["--schedule", "--horizon", "5"],
        ["--value", "100000"],
        offers,
    ]
    for args in errors:
        r = run(*args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and 1 <= len(lines) <= 2 and lines[0].startswith("quorvel: ")
              and lines[1:] in ([], ["Try 'quorvel --help' for more information."]),
              "error %s: status %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout[:40], r.stderr))
    unchanged(WORKSHEET, "errors")

    # A saved Actual Loan of 0 with no --loan; a settings file that cannot be read.
    saved_zero = WORKSHEET.replace(b"Downpayment=12500", b"Downpayment=250000")
    write_settings(saved_zero)
    r = run("--compare", *offers)
    check(r.returncode == 2 and r.stdout == b"" and b"not more than 0.00" in r.stderr, "saved loan of 0: %r" % r.stderr)
    unchanged(saved_zero, "saved loan of 0")
    # A saved loan the Actual Loan field cannot show whole (1,099,999,999.98 shows as 099,999,999.98).
    not_whole = WORKSHEET.replace(b"SalesPrice=250000", b"SalesPrice=999999999.99").replace(
        b"Downpayment=12500", b"Downpayment=-99999999.99")
    write_settings(not_whole)
    r = run("--compare", "--value", "300000", *offers)
    check(r.returncode == 2 and r.stdout == b"" and b"can show" in r.stderr, "loan not shown whole: %r" % r.stderr)
    unchanged(not_whole, "loan not shown whole")
    # 4 GB, sparse, under a 1 GB address-space limit: it cannot be read whole.
    with open(ini, "r+b") as f:
        f.truncate(4 << 30)
    r = run("--compare", *offers, limit=1 << 30)
    check(r.returncode == 2 and r.stdout == b"" and b"cannot read" in r.stderr, "unreadable settings file")
    os.remove(ini)

finish()
