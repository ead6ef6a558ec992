#!/usr/bin/env python3
"""The command line's edges a buyer can reach: a negative rate, a 0 % payment on
a half cent, the day of a monthly first payment, and values that look like
message placeholders. Expected figures come from tests/arithmetic/*_reference.py.

usage: edges_command_test.py QUORVEL_BINARY
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
from cli_world import CommandLineWorld, check, finish  # noqa: E402
import afford_reference  # noqa: E402

QUORVEL = sys.argv[1]
TRY_HELP = "Try 'quorvel --help' for more information."

# 100,000 less 20,000 at 6 % for 30 years.
WORKSHEET = (b"[LastValues]\nSalesPrice=100000\nDownpayment=20000\nActualLoan=1\nInterestRate=6\n"
             b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")
AFFORD_LOAN = ["--years", "30", "--down", "0", "--taxes", "0", "--insurance", "0"]


def reference_csv(*args):
    out = subprocess.run([sys.executable, os.path.join(HERE, "..", "arithmetic", "schedule_reference.py"),
                          "csv", *args], capture_output=True, check=True)
    return out.stdout


def usage_error(r):
    """The one line of a usage error, or None when the run was not one."""
    lines = r.stderr.decode().splitlines()
    if r.returncode != 2 or r.stdout != b"" or len(lines) != 2 or lines[1] != TRY_HELP:
        return None
    return lines[0]


with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    run = world.run
    world.write_settings(WORKSHEET)

    # 1. A negative rate is refused by every job, with the message --compare gives.
    refused = 'is not a rate in percent from 0 to 999.9999'
    for job, where, rate in (
            (["--schedule", "--rate"], "--rate", "-1"),
            (["--schedule", "--loan", "80000", "--years", "30", "--rate"], "--rate", "-0.0001"),
            (["--afford", "--budget", "2000", *AFFORD_LOAN, "--rate"], "--rate", "-1"),
            (["--afford", "--budget", "2000", *AFFORD_LOAN, "--rate"], "--rate", "-50"),
            (["--compare", "--offer", "6,30", "--offer"], "--offer 2", "-1,30")):
        r = run(*job, rate)
        line = usage_error(r)
        shown = rate.split(",")[0]
        check(line == 'quorvel: %s: "%s" %s' % (where, shown, refused),
              "%s %s: refused as --compare refuses it (status %d, %r)" % (job[0], rate, r.returncode, r.stderr))
    # A rate of 0 is no negative rate, however it is written.
    r = run("--afford", "--budget", "2000", *AFFORD_LOAN, "--rate", "-0")
    check(r.returncode == 0, "--afford --rate -0 is 0 %% (status %d, %r)" % (r.returncode, r.stderr))
    # A saved negative rate the job would use is refused too, pointing to --rate.
    world.write_settings(WORKSHEET.replace(b"InterestRate=6", b"InterestRate=-1"))
    for job in (["--schedule"], ["--afford", "--budget", "2000", "--down", "0", "--taxes", "0", "--insurance", "0"]):
        r = run(*job)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and len(lines) == 1 and "below 0 %" in lines[0]
              and "--rate" in lines[0], "%s with a saved rate of -1 %%: refused (%r)" % (job[0], r.stderr))
    world.write_settings(WORKSHEET)

    # 2. 0 %: the loan divided by the number of payments, half away from zero.
    # 18,000,540 cents / 360 = 50,001.5: 500.02 (the worksheet's binary quotient
    # is 500.01499...).
    args = ["180005.40", "0", "30", "--start", "2027-01"]
    r = run("--schedule", "--loan", "180005.40", "--rate", "0", "--years", "30", "--start", "2027-01")
    check(r.returncode == 0 and r.stdout == reference_csv(*args)
          and r.stdout.split(b"\r\n")[1] == b"1,2027-01,500.02,500.02,0.00,0.00,179505.38",
          "--schedule at 0 %%: 500.02 a month (%r)" % r.stdout.split(b"\r\n")[1:2])
    for frequency in ("biweekly", "weekly-accelerated"):
        r = run("--schedule", "--loan", "180005.40", "--rate", "0", "--years", "30", "--start", "2027-01-04",
                "--frequency", frequency)
        check(r.returncode == 0 and r.stdout == reference_csv("180005.40", "0", "30", "--start", "2027-01-04",
                                                              "--frequency", frequency),
              "--schedule at 0 %%, %s: from the exact quotient" % frequency)
    # --afford inherits it: 180,006 with 0.60 down borrows 180,005.40, which pays
    # 500.02, over a budget of 500.01; 180,005 is the highest price.
    afford = ["--budget", "500.01", "--rate", "0", "--years", "30", "--down", "0.60", "--taxes", "0",
              "--insurance", "0"]
    kind, want = afford_reference.expected(afford)
    r = run("--afford", *afford)
    check(kind == "csv" and r.returncode == 0 and r.stdout == want.encode() and want.startswith(
        afford_reference.HEADER + "\r\n180005.00,"), "--afford at 0 %%: %r instead of %r" % (r.stdout, want))
    afford = ["--income", "70000", "--rate", "0", "--years", "15", "--down", "25000.40", "--taxes", "1800.01",
              "--insurance", "900"]
    kind, want = afford_reference.expected(afford)
    r = run("--afford", *afford)
    check(kind == "csv" and r.returncode == 0 and r.stdout == want.encode(),
          "--afford at 0 %% with taxes: %r instead of %r" % (r.stdout, want))

    # 3. The day of a monthly first payment is kept: each payment falls on that
    # day of its month (the month's last day where it has fewer days), and "pay
    # off by" compares days.
    for start in ("2027-01-20", "2027-01-31", "2028-02-29", "2027-01-01", "2027-01"):
        r = run("--schedule", "--start", start)
        check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", start),
              "--start %s, monthly: the reference CSV (%r)" % (start, r.stdout.split(b"\r\n")[1:3]))
    r = run("--schedule", "--start", "2027-01-31")
    rows = r.stdout.split(b"\r\n")
    check(rows[1].startswith(b"1,2027-01-31,") and rows[2].startswith(b"2,2027-02-28,")
          and rows[3].startswith(b"3,2027-03-31,"), "the 31st: Jan 31, Feb 28, Mar 31 (%r)" % rows[1:4])
    loan = ["--loan", "80000", "--rate", "6", "--years", "10"]
    for start, payoff in (("2027-01-20", "2036-12-15"), ("2027-01-20", "2036-12-20"), ("2027-01-20", "2036-12"),
                          ("2027-01-10", "2036-12-15"), ("2027-01-20", "2030-06-19")):
        r = run("--schedule", *loan, "--start", start, "--payoff-by", payoff)
        ref = reference_csv("80000", "6", "10", "--start", start, "--payoff-by", payoff)
        check(r.returncode == 0 and r.stdout == ref, "--start %s --payoff-by %s: the reference CSV" % (start, payoff))
    # 120 payments from the 20th: the last on 2036-12-20, so by the 15th needs an extra.
    r = run("--schedule", *loan, "--start", "2027-01-20", "--payoff-by", "2036-12-15")
    rows = r.stdout.split(b"\r\n")
    check(rows[1].split(b",")[5] != b"0.00" and rows[-2].split(b",")[1] <= b"2036-12-15",
          "paid off by the 15th: an extra, the last payment by then (%r)" % rows[-2:])
    r = run("--schedule", *loan, "--start", "2027-01-20", "--payoff-by", "2027-01-19")
    check(r.returncode == 2 and b"before the first payment, on 2027-01-20" in r.stderr,
          "pay off by the day before the first payment: refused (%r)" % r.stderr)

    # 4. Every two weeks in the US through a servicer's plan on a monthly note:
    # each payment held until a full monthly payment is in hand, then applied.
    us = ["--frequency", "biweekly-accelerated", "--applied", "monthly"]
    table = [("300000", "6.5", "30", "2027-01-04", "biweekly-accelerated", []),
             ("300000", "6.5", "30", "2027-01-31", "biweekly-accelerated", []),
             ("300000", "6.5", "30", "2027-01-04", "biweekly", []),
             ("427500", "3.875", "15", "2028-02-29", "biweekly", ["--extra", "50", "--extra-from", "14"]),
             ("80000", "6", "30", "2027-03-16", "biweekly-accelerated", ["--lump", "5000@40"]),
             ("180005.40", "0", "30", "2027-01-01", "biweekly-accelerated", []),
             ("80000", "6", "1", "2027-12-20", "biweekly", []),
             ("300000", "6.5", "30", "2027-01-04", "biweekly-accelerated", ["--payoff-by", "2045-06"]),
             ("300000", "6.5", "30", "2027-01-04", "biweekly", ["--payoff-by", "2050-03-15", "--extra-from", "27"])]
    for loan, rate, years, start, frequency, extras in table:
        given = ["--start", start, "--frequency", frequency, "--applied", "monthly", *extras]
        r = run("--schedule", "--loan", loan, "--rate", rate, "--years", years, *given)
        want = reference_csv(loan, rate, years, *given)
        check(r.returncode == 0 and r.stdout == want and r.stdout.startswith(
            b"Number,Date,Payment,Principal,Interest,Extra,Balance,Held\r\n"),
            "%s at %s %% %s years from %s %s %s, applied monthly: the reference CSV (%r)"
            % (loan, rate, years, start, frequency, extras, r.stderr))

    def interest(csv):
        return sum(int(row.split(b",")[4].replace(b".", b"")) for row in csv.split(b"\r\n")[1:] if row)

    # 300,000 at 6.5 % over 30 years: paying monthly costs 382,636.71 in interest;
    # every two weeks, accelerated, with interest on each payment 294,513.45
    # (88,123.26 less); the servicer's plan on the monthly note 293,552.74.
    loan = ["--loan", "300000", "--rate", "6.5", "--years", "30", "--start", "2027-01-04"]
    monthly = run("--schedule", *loan).stdout
    each = run("--schedule", *loan, "--frequency", "biweekly-accelerated").stdout
    held = run("--schedule", *loan, *us).stdout
    check((interest(monthly), interest(each), interest(held)) == (38263671, 29451345, 29355274),
          "300,000 at 6.5 %%: interest %r" % ((interest(monthly), interest(each), interest(held)),))
    check(run("--schedule", *loan, "--frequency", "biweekly-accelerated", "--applied", "payment").stdout == each,
          "--applied payment is the default")
    for args in (["--applied", "monthly"], ["--frequency", "weekly-accelerated", "--applied", "monthly"],
                 ["--frequency", "biweekly", "--compounding", "semi-annual", "--applied", "monthly"],
                 ["--frequency", "biweekly", "--applied", "Monthly"]):
        r = run("--schedule", *loan, *args)
        check(usage_error(r) is not None, "--schedule %s: a usage error (%r)" % (args, r.stderr))

    # 5. What the user typed is quoted exactly in its message, whatever it holds.
    schedule = ["--schedule"]
    compare = ["--compare", "--offer", "6,30,0,0,0,100000", "--offer", "7,30,0,0,0,100000"]
    afford = ["--afford", "--budget", "2000"]
    options = [(schedule + ["--frequency", "biweekly"], "--applied")]
    options += [(schedule, o) for o in ("--start", "--frequency", "--compounding", "--extra", "--extra-from",
                                       "--lump", "--payoff-by", "--loan", "--rate", "--years")]
    options += [(compare, o) for o in ("--loan", "--value", "--horizon")]
    options += [(afford, o) for o in ("--debts", "--limits", "--rate", "--years", "--down", "--down-percent",
                                      "--taxes", "--tax-rate", "--insurance", "--hoa", "--mi")]
    for value in ("%1", "%2x", "%L1", "%3%4"):
        cases = [(job + [option, value], value) for job, option in options]
        cases += [(["--afford", "--income", value], value), (["--afford", "--budget", value], value)]
        # Each piece of an offer, and of the other composite values.
        for k in range(6):
            pieces = ["6", "30", "0", "0", "0", "100000"]
            pieces[k] = value
            cases.append((["--compare", "--offer", ",".join(pieces), "--offer", "7,30"], value))
        cases += [(["--compare", "--offer", value, "--offer", "7,30"], value),
                  (afford + ["--limits", value + "/36"], value), (afford + ["--limits", "28/" + value], value),
                  (schedule + ["--lump", value + "@3"], value), (schedule + ["--lump", "5@" + value], value)]
        for args, quoted in cases:
            r = run(*args)
            line = usage_error(r)
            check(line is not None and ('"%s"' % quoted) in line and line.count("%") == quoted.count("%"),
                  "%s: the value quoted exactly (status %d, %r)" % (args, r.returncode, r.stderr))
    # An unexpected argument and a missing value quote theirs too.
    r = run("--schedule", "%2x")
    check(usage_error(r) == 'quorvel: unexpected argument "%2x"', "a stray %%2x: %r" % r.stderr)

finish()
