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
    text = b" ".join(r.stdout.split())
    for said in [b"--schedule reads it unless --loan, --rate and --years are all given",
                 b"--compare reads it unless every offer has a loan (--loan or its own) and --value is given",
                 b"not an application fee every applicant pays", b"not prepaid interest",
                 b"the lower of the sales price and the appraised value"]:
        check(said in text, "--help says %r" % said)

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
        # 0 % and a loan of 1 year (insured: a home's value is needed).
        (["--value", "1000", "--offer", "0,1", "--offer", "12.3456,1,0.001,0.01,0.001,999.99"],
         ("1000", 5), ["0,1,0,0,0,237500", "12.3456,1,0.001,0.01,0.001,999.99"]),
        # No insurance: a home's value of 0 is no matter.
        (["--value", "0", "--offer", "0,1", "--offer", "12.3456,1,0.001,0.01"],
         ("0", 5), ["0,1,0,0,0,237500", "12.3456,1,0.001,0.01,0,237500"]),
        # A lead that ends: 40 years with a point is ahead from month 26 to 201.
        (["--loan", "300000", "--value", "400000", "--horizon", "30", "--offer", "6.5,30", "--offer", "6,40,1,0"],
         ("400000", 30), ["6.5,30,0,0,0,300000", "6,40,1,0,0,300000"]),
        # Equal upfront costs, different terms, insurance for a year; a loan under 78 %.
        (["--loan", "320000", "--value", "400000", "--offer", "6.5,30,0,1500", "--offer", "6,15,0,1500",
          "--offer", "6.25,20,0,1500,0.4"],
         ("400000", 5), ["6.5,30,0,1500,0,320000", "6,15,0,1500,0,320000", "6.25,20,0,1500,0.4,320000"]),
        (["--loan", "300000", "--value", "500000", "--offer", "5.5,30,0,0,0.5", "--offer", "0,10,0,3000"],
         ("500000", 5), ["5.5,30,0,0,0.5,300000", "0,10,0,3000,0,300000"]),
        # Every payment the month's interest: APRs exactly on a half round up.
        (["--loan", "24000", "--value", "0", "--offer", "25.0005,50", "--offer", "99.9995,50",
          "--offer", "47.1115,50"],
         ("0", 5), ["25.0005,50,0,0,0,24000", "99.9995,50,0,0,0,24000", "47.1115,50,0,0,0,24000"]),
        # Canadian fixed rates, compounded semi-annually: payment and interest follow, the APR is the US measure.
        (["--loan", "400000", "--value", "500000", "--compounding", "semi-annual", "--offer", "4.79,25",
          "--offer", "4.5,25,1,1000"],
         ("500000", 5), ["--compounding=semi-annual", "4.79,25,0,0,0,400000", "4.5,25,1,1000,0,400000"]),
        (["--value", "240000", "--horizon", "10", "--compounding", "semi-annual", "--offer", "5.19,30,0,0,0.6",
          "--offer", "0,20", "--offer", "0.5,5,0,12.34"],
         ("240000", 10), ["--compounding=semi-annual", "5.19,30,0,0,0.6,237500", "0,20,0,0,0,237500",
                          "0.5,5,0,12.34,0,237500"]),
        (["--loan", "300000", "--value", "400000", "--compounding", "monthly", "--offer", "6.5,30",
          "--offer", "6,15"],
         ("400000", 5), ["6.5,30,0,0,0,300000", "6,15,0,0,0,300000"]),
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

    # Messages that name what is wrong.
    named = [
        (["--compare", "--loan", "--value", "350000"] + offers, "--loan needs a value (AMOUNT) before --value"),
        (["--compare", "--horizon", "--loan", "1000"] + offers, "--horizon needs a value (YEARS) before --loan"),
        (["--compare", "--value", "0", "--offer", "6,30,0,0,0.5", "--offer", "6,30"],
         "--value: with mortgage insurance the home's value must be more than 0.00"),
        (["--compare", "--value", "0.004", "--offer", "6,30", "--offer", "6,30,0,0,0.001"],
         "--value: with mortgage insurance the home's value must be more than 0.00"),
    ]
    for args, message in named:
        r = run(*args)
        check(r.returncode == 2 and r.stdout == b"" and r.stderr.decode().splitlines()[:1] == ["quorvel: " + message],
              "%s: status %d, stderr %r" % (args, r.returncode, r.stderr))
    unchanged(WORKSHEET, "named errors")

    # A down payment above the price: the loan comes from the saved worksheet, and says so.
    saved_negative = WORKSHEET.replace(b"Downpayment=12500", b"Downpayment=270000")
    write_settings(saved_negative)
    r = run("--compare", "--value", "300000", "--offer", "6.5,30", "--offer", "6,30,0,0,0,100000")
    check(r.returncode == 2 and r.stderr.decode().splitlines()[:1]
          == ["quorvel: --offer 1: the saved worksheet's Actual Loan (-20000.00) is not more than 0.00; give --loan"],
          "saved negative loan: %r" % r.stderr)
    # A saved sales price of 0 is no home value for mortgage insurance.
    saved_no_price = WORKSHEET.replace(b"SalesPrice=250000", b"SalesPrice=0")
    write_settings(saved_no_price)
    r = run("--compare", "--loan", "100000", "--offer", "6.5,30,0,0,0.5", "--offer", "6,30")
    check(r.returncode == 2 and b"saved sales price (0.00)" in r.stderr and b"give --value" in r.stderr,
          "saved price of 0 with insurance: %r" % r.stderr)
    # Saved values --compare does not use are not warned about; those it uses are.
    bad_rate = WORKSHEET.replace(b"InterestRate=6.75", b"InterestRate=six").replace(b"term=30", b"term=x")
    write_settings(bad_rate)
    r = run("--compare", *offers)
    check(r.returncode == 0 and r.stderr == b"" and r.stdout == reference_csv(
        "250000", 5, "6.5,30,0,0,0,237500", "6,30,1,0,0,237500"), "unused saved rate: %r" % r.stderr)
    bad_price = WORKSHEET.replace(b"SalesPrice=250000", b"SalesPrice=lots")
    write_settings(bad_price)
    r = run("--compare", "--loan", "100000", *offers)
    check(r.returncode == 0 and b"the saved SalesPrice does not read" in r.stderr, "used saved price: %r" % r.stderr)
    r = run("--compare", "--loan", "100000", "--value", "150000", *offers)
    check(r.returncode == 0 and r.stderr == b"", "all given: the settings file unread: %r" % r.stderr)
    write_settings(WORKSHEET)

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
