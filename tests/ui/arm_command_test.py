#!/usr/bin/env python3
"""Adjustable rates on the built program's command line, no display, a settings
folder of its own: the schedule's CSV (a Rate column at its end) equals the
reference tests/arithmetic/arm_reference.py works from the note's rules, over
the kinds, paths and roundings; a fixed rate's CSV is unchanged; what does not
apply is refused with a message.

usage: arm_command_test.py QUORVEL_BINARY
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
ARITHMETIC = os.path.join(HERE, "..", "arithmetic")


def reference(script, *args):
    return subprocess.run([sys.executable, os.path.join(ARITHMETIC, script), *args], capture_output=True,
                          check=True).stdout


# (loan, rate, years, spec, options)
SCHEDULES = [
    ("250000", "5.5", "30", "1/1:2.25:2/2/6", ["--index", "4.6"]),
    ("300000", "5.25", "30", "3/1:2.75:2/2/6", ["--worst-case"]),
    ("216000", "3", "30", "5/1:2.25:2/2/5", ["--best-case"]),
    ("216000", "3", "30", "5/1:2.25:2/2/5", ["--worst-case", "--floor", "2.25", "--ceiling", "8"]),
    ("400000", "6.125", "30", "5/6:2.75:2/1/5", ["--worst-case", "--extra", "150", "--extra-from", "13"]),
    ("350000", "6.375", "30", "7/6:2.75:5/1/5", ["--index", "4.3125"]),
    ("350000", "6.375", "30", "7/6:2.75:5/1/5", ["--index", "4.3125", "--rounding", "nearest-up"]),
    ("500000", "6.75", "30", "10/6:3:5/1/5", ["--index", "4.01", "--rounding", "up", "--lump", "40000@130"]),
    ("300000", "7.5", "30", "5/6:2.75:2/1/5", ["--index", "3.1"]),  # premium: fully indexed below the start
    ("180000", "4", "15", "5/6:2:2/1/5", ["--index=-0.3"]),
]

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    run = world.run
    for loan, rate, years, spec, options in SCHEDULES:
        what = "%s at %s %% %s %s" % (spec, rate, loan, " ".join(options))
        r = run("--schedule", "--loan", loan, "--rate", rate, "--years", years, "--start", "2027-01", "--arm", spec,
                *options)
        ref_options = [x for o in options for x in (o.split("=", 1) if o.startswith("--") else [o])]
        expected = reference("arm_reference.py", "csv", loan, rate, years, spec, "--start", "2027-01", *ref_options)
        check(r.returncode == 0 and r.stderr == b"", what + ": exit 0, quiet (%r)" % r.stderr)
        check(r.stdout == expected, what + ": the reference CSV")

    # A fixed rate: no Rate column, the same CSV as ever.
    r = run("--schedule", "--loan", "80000", "--rate", "6", "--years", "30", "--start", "2027-01")
    check(r.stdout == reference("schedule_reference.py", "csv", "80000", "6", "30", "--start", "2027-01"),
          "a fixed rate's CSV is unchanged")

    base = ["--schedule", "--loan", "216000", "--rate", "3", "--years", "30"]
    for args, message in [
        (["--arm", "5/1:2.25:2/2/5"], b"--arm takes one of --index PERCENT, --worst-case and --best-case"),
        (["--arm", "5/1:2.25:2/2/5", "--worst-case", "--best-case"], b"--arm takes one of"),
        (["--index", "3"], b"--index goes with --arm"),
        (["--worst-case"], b"--worst-case goes with --arm"),
        (["--floor", "3"], b"--floor goes with --arm"),
        (["--arm", "4/1:2.25:2/2/5", "--worst-case"], b"--arm: \"4/1:2.25:2/2/5\" is not F/A:MARGIN"),
        (["--arm", "5/1:2.25:2/2/5", "--worst-case", "--rounding", "down"], b"--rounding: \"down\" is not one of"),
        (["--arm", "5/1:2.25:2/2/5", "--best-case", "--floor", "9", "--ceiling", "8"],
         b"the floor (9 %) is above the ceiling (8 %)"),
        (["--arm", "5/6:2.75:2/1/5", "--worst-case", "--frequency", "biweekly", "--applied", "monthly"],
         b"--arm is for monthly payments"),
        (["--arm", "5/6:2.75:2/1/5", "--worst-case", "--payoff-by", "2040-01"], b"--payoff-by is for a fixed rate"),
        # A program's premiums follow a fixed rate's balances.
        (["--arm", "5/6:2.75:2/1/5", "--worst-case", "--program", "fha", "--value", "240000"],
         b"--arm: a loan program's and mortgage insurance's premiums are worked out for a fixed rate"),
        (["--arm", "5/6:2.75:2/1/5", "--worst-case", "--mi", "0.5", "--value", "240000"],
         b"--arm: a loan program's and mortgage insurance's premiums are worked out for a fixed rate"),
    ]:
        r = run(*base, *args)
        check(r.returncode == 2 and r.stdout == b"" and message in r.stderr,
              " ".join(args) + ": refused (%r)" % r.stderr)
    # Compare: an adjustable offer's APR is the composite one, as the reference works it.
    offers = [("6.125", "30", "0", "4000", "5/6:2.75:2/1/5"), ("5.5", "30", "1", "2500", "7/6:2.75:5/1/5"),
              ("7.5", "30", "0", "0", "5/6:2.75:2/1/5"), ("6.5", "30", "0.5", "1500", "")]
    r = run("--compare", "--loan", "400000", "--value", "500000", "--index", "4.31",
            *[x for o in offers for x in ("--offer", "%s,%s,%s,%s,0,,%s" % o)])
    lines = r.stdout.decode().split("\r\n")
    check(r.returncode == 0 and lines[0].endswith(",AheadUntil,Kind"), "compare: a Kind column ends the header")
    for (rate, years, points, fees, spec), line in zip(offers, lines[1:]):
        fields = line.split(",")
        expected = reference("arm_reference.py", "apr", "400000", rate, years, spec or "fixed", "4.31", points,
                             fees).strip()
        check(fields[9].encode() == expected, "compare %s %s: APR %s, the reference %r" % (rate, spec, fields[9],
                                                                                        expected))
        check(fields[-1] == (spec or "fixed"), "compare %s: Kind %s" % (rate, fields[-1]))
    for args, message in [
        (["--offer", "6,30,0,0,0,,5/6:2.75:2/1/5", "--offer", "6.5,30"], b"an adjustable offer needs --index"),
        (["--index", "4", "--offer", "6,30", "--offer", "6.5,30"], b"--index goes with an adjustable offer"),
        (["--index", "4", "--offer", "6,30,0,0,0,,5/2:2.75:2/1/5", "--offer", "6.5,30"], b"is not an adjustable rate"),
        (["--index", "4", "--offer", "1,30,0,0,0,,5/6:3:2/1/1", "--offer", "6.5,30"], b"the margin (3 %) is above"),
        (["--index", "4", "--compounding", "semi-annual", "--offer", "6,30,0,0,0,,5/6:2.75:2/1/5", "--offer", "6.5,30"],
         b"--compounding: an adjustable offer's rate is compounded with each payment"),
    ]:
        r = run("--compare", "--loan", "400000", "--value", "500000", *args)
        check(r.returncode == 2 and r.stdout == b"" and message in r.stderr, " ".join(args) + ": %r" % r.stderr)
    # Afford: the largest price at the qualifying rate of Fannie Mae's B3-6-04, worked here from the rule.
    sys.path.insert(0, ARITHMETIC)
    import arm_reference  # noqa: E402
    import schedule_reference  # noqa: E402
    from decimal import Decimal
    from fractions import Fraction

    def qualifying(spec, start, index):
        fixed = int(spec.split("/")[0])
        indexed = arm_reference.fully_indexed(Fraction(Decimal(index)), Decimal(spec.split(":")[1]), "nearest")
        if fixed <= 3:
            return max([Fraction(Decimal(start))] + [r for _, r in arm_reference.rates_at_changes(start, spec, ("worst",), 60)])
        return max(Fraction(Decimal(start)) + (2 if fixed == 5 else 0), indexed)

    common = ["--afford", "--income", "120000", "--years", "30", "--down", "60000", "--taxes", "4000",
              "--insurance", "1200"]
    for spec in ["5/6:2.75:2/1/5", "7/6:2.75:5/1/5", "10/6:3:5/1/5", "3/1:2.25:2/2/6", "1/1:2.25:2/2/6"]:
        for start, index in [("6.125", "4.31"), ("4.5", "4.31")]:
            q = qualifying(spec, start, index)
            q_text = "%.4f" % q
            r = run(*common, "--rate", start, "--arm", spec, "--index", index)
            plain = run(*common, "--rate", q_text)
            head, row = r.stdout.decode().split("\r\n")[:2]
            p_head, p_row = plain.stdout.decode().split("\r\n")[:2]
            fields = row.split(",")
            loan = fields[2]
            check(r.returncode == 0 and head == p_head + ",QualifyingRate,StartRate,StartPayment,Kind"
                  and row.startswith(p_row + ","), "afford %s at %s: the CSV of --rate %s" % (spec, start, q_text))
            start_payment = schedule_reference.payment(loan, start, 360)
            check(fields[-4:] == [q_text, "%.4f" % Fraction(Decimal(start)), schedule_reference.money(start_payment),
                                  spec],
                  "afford %s at %s: qualifying %s, start payment (%r)" % (spec, start, q_text, fields[-4:]))
    r = run(*common, "--rate", "6", "--arm", "5/6:2.75:2/1/5")
    check(r.returncode == 2 and b"--arm needs --index" in r.stderr, "afford --arm without --index: refused")
    r = run("--afford", "--canada", "--income", "120000", "--rate", "5", "--years", "25", "--down-percent", "10",
            "--taxes", "3600", "--arm", "5/6:2.75:2/1/5", "--index", "4")
    check(r.returncode == 2 and r.stdout == b"" and b"--arm does not go with --canada" in r.stderr,
          "afford --canada --arm: refused (%r)" % r.stderr)
finish()
