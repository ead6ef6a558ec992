#!/usr/bin/env python3
"""The loan programs on the command line: --schedule --program/--mi/--value, an
offer's MI field naming a program, --afford --program and the cash to close.
Expected figures come from tests/arithmetic/program_reference.py (the programs'
rules), schedule_reference.py and offer_reference.py, never from the program.

usage: program_command_test.py QUORVEL_BINARY
"""
import os
import subprocess
import sys
import tempfile
from fractions import Fraction as F

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
from cli_world import CommandLineWorld, check, finish  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
import offer_reference  # noqa: E402
import program_reference as ref  # noqa: E402

QUORVEL = sys.argv[1]


def money(c):
    return "%s%d.%02d" % ("-" if c < 0 else "", abs(c) // 100, abs(c) % 100)


def reference_schedule(*args):
    out = subprocess.run([sys.executable, os.path.join(HERE, "..", "arithmetic", "schedule_reference.py"),
                          "csv", *args], capture_output=True, check=True)
    return out.stdout.decode().split("\r\n")[:-1]


def csv_rows(text):
    lines = text.decode().split("\r\n")
    header = lines[0].split(",")
    return [dict(zip(header, line.split(","))) for line in lines[1:] if line]


def cents(text):
    return int(round(F(text) * 100))


WORKSHEET = (b"[LastValues]\nSalesPrice=400000\nDownpayment=20000\nActualLoan=1\nInterestRate=6.75\n"
             b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")

# program option, base loan, value, rate, years, PMI (percent), CLI extras
SCHEDULES = [
    ("conventional", 38000000, 40000000, "6.75", 30, "0.46"),  # the rules' worked example
    ("fha", 28950000, 30000000, "6.5", 30, None),
    ("va-subsequent", 38800000, 40000000, "6", 30, None),
    ("usda", 25000000, 25000000, "6.25", 30, None),
]

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    run = world.run
    world.write_settings(WORKSHEET)

    for program, base, value, rate, years, mi in SCHEDULES:
        fee, loan, pay, prem, _, _ = ref.program_loan(program, base, value, F(rate), years, F(mi or 0))
        args = ["--schedule", "--loan", money(base), "--rate", rate, "--years", str(years), "--value", money(value),
                "--start", "2027-01"]
        args += ["--mi", mi] if mi else ["--program", program]
        r = run(*args)
        expected = reference_schedule(money(loan), rate, str(years), "--start", "2027-01")
        expected = [expected[0] + ",MI"] + ["%s,%s" % (line, money(prem[k])) for k, line in enumerate(expected[1:])]
        got = r.stdout.decode().split("\r\n")[:-1]
        check(r.returncode == 0 and r.stderr == b"" and got == expected,
              "--schedule %s: the whole loan's schedule with the premium of each payment" % program)
        if program == "conventional":
            check(got[139].endswith(",145.67") and got[140].endswith(",0.00"),
                  "the worked example: 145.67 through payment 139, none from 140")

    # The saved sales price is the value when --value is left out; the file is not written.
    r = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--mi", "0.46", "--start", "2027-01")
    check(r.returncode == 0 and r.stdout.decode().split("\r\n")[139].endswith(",145.67")
          and r.stdout.decode().split("\r\n")[140].endswith(",0.00"), "--mi without --value: the saved price")
    world.unchanged(WORKSHEET, "--schedule --mi")
    # A plain conventional loan keeps the CSV as it was.
    plain = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--start", "2027-01")
    conv = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--start", "2027-01",
               "--program", "conventional", "--value", "400000")
    check(plain.stdout == conv.stdout and b"MI" not in plain.stdout.split(b"\r\n")[0],
          "--program conventional without --mi: the schedule as without it")
    upper = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--start", "2027-01",
                "--value", "400000", "--program", "VA-Subsequent")
    check(upper.returncode == 0 and upper.stdout == run(
        "--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--start", "2027-01",
        "--value", "400000", "--program", "va-subsequent").stdout, "--program in capitals: %r" % upper.stderr)
    for bad, why in [(["--program", "fhb"], b"is not one of conventional, fha"),
                     (["--program", "fha", "--mi", "0.5"], b"--mi is a conventional loan's"),
                     (["--mi", "0.5", "--value", "0"], b"--value: the home's value must be more than 0.00"),
                     (["--program", "usda", "--frequency", "biweekly"], b"monthly payments")]:
        r = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", *bad)
        check(r.returncode == 2 and r.stdout == b"" and why in r.stderr, "refused: %s" % " ".join(bad))

    # Offers naming a program: Loan adds the fee, PMI is the first premium, the
    # finance charge counts the fee and every premium, the APR their cash flow.
    # The fee is paid through the loan: the total of payments and what was paid
    # in the years kept add only the points and fees paid in cash, so with none
    # the total is amount financed + finance charge (Regulation Z, 1026.18(h)).
    # The last offer is a tester's FHA loan: 334,822.75 at 6.75 %, value 352,445.
    r = run("--compare", "--loan", "289500", "--value", "300000", "--offer", "6.5,30,0,0,fha",
            "--offer", "6.25,30,0,1000,va", "--offer", "6.25,30,1,0,usda", "--offer", "6.75,30,0,0,0.5")
    rows = csv_rows(r.stdout)
    check(r.returncode == 0 and len(rows) == 4, "--compare with programs: four offers")
    tester = run("--compare", "--value", "352445", "--offer", "6.75,30,0,0,fha,334822.75",
                 "--offer", "6.75,30,0,0,0,334822.75")
    tester_rows = csv_rows(tester.stdout)
    check(tester.returncode == 0 and len(tester_rows) == 2, "--compare, a tester's FHA offer: %r" % tester.stderr)
    for row, (program, base, value, rate, points, fees) in zip(
            rows[:3] + tester_rows[:1], [("fha", 28950000, 30000000, "6.5", 0, 0),
                                         ("va", 28950000, 30000000, "6.25", 0, 100000),
                                         ("usda", 28950000, 30000000, "6.25", 1000, 0),
                                         ("fha", 33482275, 35244500, "6.75", 0, 0)]):
        fee, loan, pay, prem, _, _ = ref.program_loan(program, base, value, F(rate), 30)
        # The schedule of the whole loan, and each payment with its premium.
        pays, b = [], loan
        r_e4 = int(F(rate) * 10000)
        interest = 0
        for k in range(360):
            i = ref.cent(b * F(rate) / 1200)
            p = b + i if k == 359 else pay
            interest += i
            b = b + i - p
            pays.append(p + prem[k])
        points_cost = ref.cent(F(loan * points, 100000))
        upfront = points_cost + fees + fee
        financed = loan - upfront
        i = offer_reference.apr_monthly(pays, financed)
        apr = offer_reference.apr_thousandths(pays, financed, i)
        check(cents(row["Loan"]) == loan and cents(row["PMI"]) == prem[0]
              and int(row["PMIPayments"]) == sum(1 for p in prem if p)
              and cents(row["AmountFinanced"]) == financed
              and cents(row["FinanceCharge"]) == interest + sum(prem) + upfront
              and int(round(F(row["APR"]) * 1000)) == apr,
              "--compare %s: loan, first premium, amount financed, finance charge and APR (%r)" % (program, row))
        cash = points_cost + fees
        check(cents(row["TotalOfPayments"]) == sum(pays) + cash
              and cents(row["PaidAtHorizon"]) == sum(pays[:60]) + cash
              and (cash or cents(row["TotalOfPayments"]) == financed + cents(row["FinanceCharge"])),
              "--compare %s: the financed fee is in the payments, not added again (%r)" % (program, row))
    check(cents(rows[3]["Loan"]) == 28950000 and cents(rows[3]["PMI"]) == ref.cent(F(28950000 * 5, 12000)),
          "--compare: a percent is still a conventional loan's insurance")
    # One rule of mortgage insurance in every job: a 79 % loan with a rate typed
    # pays none (lenders charge it only above 80 % of the value), a loan a cent
    # above 80 % pays it to 78 %, in the schedule and the comparison alike.
    for base, what in [(31600000, "a 79 % loan"), (32000001, "a loan a cent above 80 %")]:
        _, _, _, prem, _, _ = ref.program_loan("conventional", base, 40000000, F("6.75"), 30, F("0.5"))
        sched = run("--schedule", "--loan", money(base), "--rate", "6.75", "--years", "30", "--value", "400000",
                    "--mi", "0.5", "--start", "2027-01")
        paid = [cents(line.split(",")[-1]) for line in sched.stdout.decode().split("\r\n")[1:] if line]
        offer = csv_rows(run("--compare", "--loan", money(base), "--value", "400000", "--offer", "6.75,30,0,0,0.5",
                             "--offer", "6.5,30").stdout)[0]
        check(paid == prem and cents(offer["PMI"]) == prem[0] and int(offer["PMIPayments"]) == sum(1 for p in prem if p),
              "%s: --schedule --mi and --compare charge the same premiums (%d of %s)"
              % (what, sum(1 for p in prem if p), money(prem[0])))
    # The afford job at 79 % and a little above 80 % of the price.
    for down, charged in [("21", False), ("19.99", True)]:
        r = csv_rows(run("--afford", "--budget", "2500", "--rate", "6.75", "--years", "30", "--down-percent", down,
                         "--taxes", "0", "--insurance", "0", "--mi", "0.5").stdout)[0]
        check((cents(r["MI"]) > 0) == charged, "--afford with %s %% down: mortgage insurance %s" % (down, r["MI"]))
    # A program is named in any case; anything else in the MI field is refused
    # with what the field takes.
    offers = ["--offer", "6.5,30,0,0,%s", "--offer", "6.25,30,0,1000,%s"]
    lower = run("--compare", "--loan", "289500", "--value", "300000", *[o % "fha" if "%" in o else o for o in offers])
    for spelled in [("FHA", "Fha"), ("fHa", "FHA")]:
        args = [offers[0], offers[1] % spelled[0], offers[2], offers[3] % spelled[1]]
        r = run("--compare", "--loan", "289500", "--value", "300000", *args)
        check(r.returncode == 0 and r.stdout == lower.stdout, "--offer MI %s and %s: as fha: %r" % (*spelled, r.stderr))
    takes = "a percentage from 0 to 999.999 or a program: fha, va, va-subsequent, va-exempt, usda"
    for bad in ["abc", "1000", "-1", "fhb"]:
        r = run("--compare", "--loan", "289500", "--value", "300000", "--offer", "6.5,30,0,0," + bad,
                "--offer", "6,30")
        check(r.returncode == 2 and r.stderr.decode().splitlines()[:1]
              == ['quorvel: --offer 1 mortgage insurance: "%s" is not %s' % (bad, takes)],
              "--offer MI %s: %r" % (bad, r.stderr))

    # The afford job with a program: the fee in the loan, its first premium in
    # housing, the least down payment, and the cash to close as a second limit.
    base_args = ["--afford", "--income", "96000", "--debts", "450", "--rate", "6.5", "--years", "30",
                 "--taxes", "4800", "--insurance", "1500"]
    r = run(*base_args, "--down", "45000", "--program", "fha")
    a = csv_rows(r.stdout)[0] if r.returncode == 0 else {}
    if a:
        price = cents(a["Price"])
        fee, loan, pay, prem, _, _ = ref.program_loan("fha", price - 4500000, price, F("6.5"), 30)
        check(cents(a["FinancedFee"]) == fee and cents(a["Loan"]) == loan and cents(a["Payment"]) == pay
              and cents(a["MI"]) == prem[0] and a["Program"] == "FHA"
              and cents(a["Housing"]) == pay + cents(a["TaxesAndInsurance"]) + prem[0]
              and cents(a["Housing"]) <= cents(a["Budget"]) < cents(a["NextDollarHousing"])
              and a["Limit"] == "your 28 % housing limit",
              "--afford --program fha: fee, loan, payment, premium, the highest price (%r)" % a)
    else:
        check(False, "--afford --program fha answers: %r" % r.stderr)
    r = run(*base_args, "--down", "5000", "--program", "fha")
    a = csv_rows(r.stdout)[0] if r.returncode == 0 else {}
    check(a.get("Price") == "142857.00" and a.get("Limit") == "the 3.5 % least down payment",
          "--afford --program fha: 5,000 down carries 142,857 at most (%r)" % a)
    r = run(*base_args, "--down", "40000", "--savings", "45000", "--closing-percent", "3")
    a = csv_rows(r.stdout)[0] if r.returncode == 0 else {}
    # 40,000 + 3 % of the price <= 45,000: at most 166,666 (166,667 needs 45,000.01).
    check(a.get("Price") == "166666.00" and a.get("CashToClose") == "44999.98"
          and a.get("Limit") == "the cash you have", "--savings: the cash to close binds (%r)" % a)
    r = run(*base_args, "--down", "40000", "--savings", "39000")
    check(r.returncode == 1 and b"more than the savings, 39000.00" in r.stderr, "--savings below the down payment")
    r = run(*base_args, "--down-percent", "3", "--program", "fha")
    check(r.returncode == 2 and b"at least 3.5 %" in r.stderr, "--down-percent below FHA's least")
    r = run(*base_args, "--closing-costs", "5000")
    check(r.returncode == 2 and b"go with --savings" in r.stderr, "--closing-costs without --savings")
    world.unchanged(WORKSHEET, "the program jobs")

    # The saved plan is read with the saved worksheet, unless an option gives its value.
    planned = WORKSHEET + b"[Plan]\nProgram=FHA\nMortgageInsurance=0.5\nHOA=75.00\nValue=390000\nClosingCosts=9000\n"
    world.write_settings(planned)
    given = run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30", "--value", "390000",
                "--program", "fha", "--start", "2027-01")
    r = run("--schedule", "--start", "2027-01")
    check(r.returncode == 0 and r.stderr == b"" and r.stdout == given.stdout and b",MI\r\n" in r.stdout,
          "--schedule: the saved plan's program and value")
    r = run("--schedule", "--start", "2027-01", "--program", "conventional")
    check(r.stdout == run("--schedule", "--loan", "380000", "--rate", "6.75", "--years", "30",
                          "--start", "2027-01").stdout, "--program conventional replaces the saved plan")
    r = run("--compare", "--offer", "6.5,30", "--offer", "6.5,30,0,0,0")
    rows = csv_rows(r.stdout)
    fee, loan, pay, prem, _, _ = ref.program_loan("fha", 38000000, 39000000, F("6.5"), 30)
    check(r.returncode == 0 and cents(rows[0]["Loan"]) == loan and cents(rows[0]["PMI"]) == prem[0]
          and cents(rows[1]["Loan"]) == 38000000 and rows[1]["PMI"] == "0.00",
          "--compare: an offer without an MI field takes the saved plan's program (%r)" % rows)
    # Without --insurance the job reads the settings file, and the plan with it.
    reading = [x for x in base_args if x not in ("--insurance", "1500")]
    r = run("--compare", "--value", "0", "--offer", "6.5,30", "--offer", "6,30")
    check(r.returncode == 2 and b"needs the home's value" in r.stderr, "--compare: the plan's FHA with --value 0")
    r = run(*reading, "--down", "45000", "--savings", "60000")
    a = csv_rows(r.stdout)[0] if r.returncode == 0 else {}
    check(a.get("Program") == "FHA" and a.get("HOA") == "75.00" and a.get("ClosingCosts") == "9000.00",
          "--afford: the saved plan's program, dues and closing costs (%r)" % a)
    r = run(*reading, "--down", "45000", "--hoa", "0", "--program", "conventional")
    a = csv_rows(r.stdout)[0] if r.returncode == 0 else {}
    check(a.get("HOA") == "0.00" and a.get("MI") == "0.00" and "Program" not in a,
          "--afford: options replace the plan, and the CSV is as without one (%r)" % a)
    # A schedule the plan's costs are not worked out for leaves the saved plan out and says so, as the
    # window does; the same schedule with --program or --mi given is refused.
    plain = ["--loan", "380000", "--rate", "6.75", "--years", "30", "--start", "2027-01"]
    for extra in (["--frequency", "biweekly"], ["--compounding", "semi-annual"], ["--arm", "5/1:2.75:2/2/5", "--index", "4"]):
        r = run("--schedule", "--start", "2027-01", *extra)
        check(r.returncode == 0 and r.stdout == run("--schedule", *plain, *extra).stdout
              and r.stderr == b"quorvel: the saved plan's program and mortgage insurance are left out: they are "
                              b"worked out for monthly payments at a fixed rate compounded with each payment\n",
              "--schedule %s: the saved plan left out, with a note (%r)" % (" ".join(extra), r.stderr))
        r = run("--schedule", *plain, *extra, "--mi", "0.5", "--value", "400000")
        check(r.returncode == 2, "--schedule %s --mi: refused" % " ".join(extra))
    # Every option the saved plan fills in says so in --help, in every job that has it.
    entries, name = {}, None
    for line in run("--help").stdout.decode().splitlines():
        if line.startswith("  --"):
            name = line.split()[0]
            entries.setdefault(name, []).append(line)
        elif name and line.startswith("    "):
            entries[name][-1] += " " + line.strip()
        else:
            name = None
    for option in ("--program", "--mi", "--value", "--hoa", "--closing-costs"):
        texts = entries.get(option, [])
        check(texts and all("saved plan" in " ".join(t.split()) for t in texts),
              "--help: %s names the saved plan as its default (%r)" % (option, texts))
    world.unchanged(planned, "the jobs with a saved plan")
    world.write_settings(WORKSHEET + b"[Plan]\nProgram=fhx\n")
    r = run("--schedule", "--start", "2027-01")
    check(r.returncode == 0 and r.stderr == b"quorvel: the saved plan's Program does not read; its default is used\n"
          and b"MI" not in r.stdout.split(b"\r\n")[0], "an unread saved program is named and taken as conventional")

finish()
