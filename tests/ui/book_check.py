#!/usr/bin/env python3
"""Each job's spreadsheet (--xlsx) opened by LibreOffice Calc in a German and
a Canadian French session: every figure of the job's CSV is a number (or date)
cell of the same value where the book puts it, no number is text, money shows
the session's currency, and the inputs given on the command line are in the
book. Skips (77) without soffice.

    book_check.py <quorvel>
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

from calc_sheet import cells, convert, soffice_or_skip

QUORVEL = os.path.abspath(sys.argv[1])
SOFFICE = soffice_or_skip()

# The session's language and the currency symbol its money is shown with.
LANGUAGES = {"de_DE.UTF-8": "€", "fr_CA.UTF-8": "$"}

M, P, N, D, S, E = "money", "percent", "count", "date", "text", "empty"
JOBS = {
    "schedule": (["--schedule", "--loan", "250000", "--rate", "6.25", "--years", "30", "--start", "2027-03",
                  "--extra", "100", "--extra-from", "13", "--lump", "5000@60"],
                 {"Loan amount": (M, "250000"), "Rate (% a year)": (P, "6.25"), "Term (years)": (N, "30"),
                  "Payments": (S, "Monthly"), "Interest compounded": (S, "with each payment"),
                  "First payment month": (D, "2027-03-01"), "Extra with each payment": (M, "100"),
                  "Extra payments from payment number": (N, "13"), "Lump sum": (M, "5000"),
                  "Lump sum in payment number": (N, "60")}),
    "biweekly": (["--schedule", "--loan", "400000", "--rate", "5", "--years", "25", "--frequency",
                  "biweekly-accelerated", "--compounding", "semi-annual", "--start", "2027-01-15"],
                 {"Loan amount": (M, "400000"), "Rate (% a year)": (P, "5"), "Term (years)": (N, "25"),
                  "Payments": (S, "Every two weeks, accelerated"),
                  "Interest compounded": (S, "semi-annually (Canadian fixed rate)"),
                  "First payment day": (D, "2027-01-15")}),
    "compare": (["--compare", "--loan", "300000", "--value", "340000", "--horizon", "7",
                 "--offer", "6.125,30,1,2500", "--offer", "6.5,30", "--offer", "5.875,15,2,1200,0.55"],
                {"Rate (% a year)": (P, "6.125", "6.5", "5.875"), "Term (years)": (N, "30", "30", "15"),
                 "Points (% of the loan)": (P, "1", "0", "2"), "Lender fees": (M, "2500", "0", "1200"),
                 "Mortgage insurance (% a year)": (P, "0", "0", "0.55"),
                 "Loan amount": (M, "300000", "300000", "300000"), "Home value": (M, "340000"),
                 "Years kept": (N, "7")}),
    "afford": (["--afford", "--income", "100000", "--debts", "500", "--limits", "28/36", "--rate", "6.5",
                "--years", "30", "--down-percent", "20", "--tax-rate", "1.2", "--insurance", "1500", "--hoa", "75",
                "--mi", "0.5"],
               {"Gross annual income": (M, "100000"), "Other debts a month": (M, "500"),
                "Housing limit (%)": (P, "28"), "Total limit (%)": (P, "36"), "Rate (% a year)": (P, "6.5"),
                "Term (years)": (N, "30"), "Down payment (% of the price)": (P, "20"),
                "Taxes (% of the price a year)": (P, "1.2"), "Annual insurance": (M, "1500"),
                "HOA or condo dues a month": (M, "75"), "Mortgage insurance (% a year)": (P, "0.5")}),
    "afford-budget": (["--afford", "--budget", "2000", "--rate", "6.5", "--years", "20", "--down", "40000",
                       "--taxes", "2400", "--insurance", "1500"],
                      {"Monthly budget for housing": (M, "2000"), "Down payment": (M, "40000"),
                       "Annual taxes": (M, "2400"), "Term (years)": (N, "20")}),
    # A loan program: the MI column and the program among the inputs.
    "schedule-program": (["--schedule", "--loan", "250000", "--rate", "6.5", "--years", "30", "--start", "2027-03",
                          "--program", "fha", "--value", "260000"],
                         {"Loan program": (S, "FHA"), "Base loan": (M, "250000"), "Home value": (M, "260000"),
                          "Fee financed into the loan": (M, "4375")}),
    # An adjustable rate: its terms and index path among the inputs, the Rate column.
    "schedule-arm": (["--schedule", "--loan", "250000", "--rate", "6", "--years", "30", "--start", "2027-03",
                      "--arm", "5/6:2.75:2/1/5", "--worst-case", "--extra", "100"],
                     {"Adjustable rate": (S, "5/6:2.75:2/1/5"), "Margin (% a year)": (P, "2.75"),
                      "First change's cap (% a year)": (P, "2"), "Later changes' cap (% a year)": (P, "1"),
                      "Lifetime cap (% a year)": (P, "5"), "Floor (% a year)": (P, "2.75"),
                      "Ceiling (% a year)": (P, "11"), "Rounding of index + margin": (S, "nearest"),
                      "Index path": (S, "worst case")}),
    "schedule-arm-index": (["--schedule", "--loan", "250000", "--rate", "6", "--years", "30", "--start", "2027-03",
                            "--arm", "7/6:2.25:5/1/5", "--index", "4.3"],
                           {"Adjustable rate": (S, "7/6:2.25:5/1/5"), "Index path": (S, "index held"),
                            "Index (% a year)": (P, "4.3")}),
    # Held and applied monthly: the Held column.
    "schedule-applied": (["--schedule", "--loan", "250000", "--rate", "6.5", "--years", "30", "--frequency",
                          "biweekly", "--applied", "monthly", "--start", "2027-01-08"],
                         {"Payments": (S, "Every two weeks"), "Applied": (S, "held and applied monthly")}),
    # The renewal's row among the inputs, the rows below.
    "renewal": (["--schedule", "--loan", "400000", "--rate", "5", "--years", "25", "--compounding", "semi-annual",
                 "--start", "2027-01", "--renewal", "5"],
                {"Renewal after (years)": (N, "5"), "Interest compounded": (S, "semi-annually (Canadian fixed rate)")}),
    # The program in its own row, the percent row numeric or empty; a third
    # offer with the base's upfront cost breaks even as the window says it.
    "compare-program": (["--compare", "--loan", "300000", "--value", "310000", "--horizon", "7", "--compounding",
                         "semi-annual", "--offer", "6.125,30,1,2500,fha", "--offer", "6.5,30,0,0,0.55",
                         "--offer", "6.25,30"],
                        {"Loan program": (S, "FHA", "Conventional", "Conventional"),
                         "Mortgage insurance (% a year)": (E, "", "0.55", "0"),
                         "Loan amount": (M, "300000", "300000", "300000"),
                         "Interest compounded": (S, "semi-annually (Canadian fixed rate)",
                                                 "semi-annually (Canadian fixed rate)",
                                                 "semi-annually (Canadian fixed rate)")}),
    "afford-program": (["--afford", "--income", "100000", "--debts", "500", "--rate", "6.5", "--years", "30",
                        "--down-percent", "3.5", "--tax-rate", "1.2", "--insurance", "1500", "--program", "fha",
                        "--savings", "30000", "--closing-costs", "8000", "--compounding", "monthly"],
                       {"Loan program": (S, "FHA"), "Savings for the cash to close": (M, "30000"),
                        "Closing costs": (M, "8000"), "Interest compounded": (S, "monthly")}),
    # An adjustable rate: its terms, the index and the qualifying rate (5/6 with the index at 4.31: the
    # greater of 6 + 2 and 4.31 + 2.75 rounded to the eighth, 8 %, by Fannie Mae B3-6-04), the start
    # rate's payment beside the qualifying one's.
    "afford-arm": (["--afford", "--income", "100000", "--debts", "500", "--rate", "6", "--years", "30",
                    "--down-percent", "20", "--taxes", "3000", "--insurance", "1200", "--arm", "5/6:2.75:2/1/5",
                    "--index", "4.31"],
                   {"Rate (% a year)": (P, "6"), "Adjustable rate (F/A:margin:caps)": (S, "5/6:2.75:2/1/5"),
                    "Index today (%)": (P, "4.31"), "Qualifying rate (% a year)": (P, "8")}),
    "afford-canada": (["--afford", "--canada", "--income", "120000", "--debts", "400", "--rate", "4.5", "--years",
                       "25", "--down-percent", "10", "--taxes", "4200", "--heating", "100", "--condo-fees", "300"],
                      {"Gross annual income": (M, "120000"), "Other debts a month": (M, "400"),
                       "GDS limit (%)": (P, "39"), "TDS limit (%)": (P, "44"), "Rate (% a year)": (P, "4.5"),
                       "Interest compounded": (S, "semi-annually (Canadian fixed rate)"),
                       "Amortization (years)": (N, "25"), "Down payment (% of the price)": (P, "10"),
                       "Annual taxes": (M, "4200"), "Heating a month": (M, "100"), "Condo fees a month": (M, "300"),
                       "Qualifying rate (% a year)": (P, "6.5")}),
}

# Where the book puts each column of the comparison's and afford's CSV: the
# caption of its row (a trailing "*": the caption starts so).
COMPARE_ROWS = {"Offer": "Offer", "Loan": "Loan amount", "Rate": "Rate (% a year)", "Years": "Term (years)",
                "Points": "Points (% of the loan)", "Fees": "Lender fees", "Payment": "Principal and interest",
                "PMI": "Mortgage insurance", "PMIPayments": "Mortgage insurance premiums", "APR": "APR",
                "FinanceCharge": "Finance charge", "TotalOfPayments": "Total of payments",
                "TIP": "Total interest percentage", "CostAtHorizon": "Cost in 7 years",
                "PrincipalAtHorizon": "Principal paid in 7 years", "BreakEven": "Break-even",
                "AmountFinanced": "Amount financed", "PaidAtHorizon": "Paid in 7 years",
                "AheadUntil": "At or below the base until month"}
# With a program the CSV's Loan has the financed fee.
COMPARE_ROWS_PROGRAM = dict(COMPARE_ROWS, Loan="Loan, with any financed fee")
AFFORD_ROWS = {"Price": "Highest price", "DownPayment": "Down payment", "Loan": "Loan",
               "Payment": "Principal and interest", "TaxesAndInsurance": "Taxes and insurance",
               "MI": "Mortgage insurance", "HOA": "HOA or condo dues", "Housing": "Total housing payment",
               "Budget": "Budget", "Binding": "Budget set by", "HousingRatio": "Housing ratio (of gross monthly income)",
               "TotalRatio": "Total ratio, with other debts", "NextDollarHousing": "One dollar more would cost a month"}
AFFORD_ROWS_PROGRAM = dict(AFFORD_ROWS, Program="Loan program", FinancedFee="Fee financed into the loan",
                           ClosingCosts="Closing costs", CashToClose="Cash to close", Limit="Price set by")
AFFORD_ROWS_ARM = dict(AFFORD_ROWS, Payment="Principal and interest at the qualifying rate",
                       QualifyingRate="Qualifying rate (% a year)", StartRate="Rate (% a year)",
                       StartPayment="Principal and interest at the start rate",
                       Kind="Adjustable rate (F/A:margin:caps)")
CANADA_ROWS = {"Price": "Highest price", "DownPayment": "Down payment", "Loan": "Loan",
               "Payment": "Payment at your rate", "TaxesAndInsurance": "Property taxes and heating",
               "MI": "Mortgage insurance a month", "HOA": "Half the condo fees", "Housing": "GDS costs",
               "Budget": "Budget", "Binding": "Binding limit", "HousingRatio": "GDS ratio",
               "TotalRatio": "TDS ratio, with other debts",
               "NextDollarHousing": "One dollar more in price would need a month",
               "QualifyingRate": "Qualifying rate (% a year)",
               "QualifyingPayment": "Principal and interest at the qualifying rate",
               "Premium": "Default insurance premium, added to the loan"}
# The schedule's CSV columns under the window's captions, and the renewal's row among the inputs.
SCHEDULE_COLUMNS = {"Month": "No.", "Number": "No.", "Date": "Date", "Payment": "Payment", "Principal": "Principal",
                    "Interest": "Interest", "Extra": "Extra", "Balance": "Balance", "Held": "Held", "MI": "MI",
                    "Rate": "Rate"}
RENEWAL_ROWS = {"Term": "Renewal after (years)", "Payments": "Payments made by the renewal",
                "Date": "Last payment before the renewal", "Paid": "Paid by the renewal",
                "Principal": "Principal paid by the renewal", "Interest": "Interest paid by the renewal",
                "Extra": "Extra paid by the renewal", "Balance": "Balance at the renewal"}

# Text that is a number in disguise: digits with separators, signs, a currency or a percent sign.
NUMBER_AS_TEXT = re.compile(r"^[\s\-+(]*[$€]?[\s\u00a0\u202f]*\d[\d.,'\s\u00a0\u202f]*[%$€]?\)?$")


failures = 0


def check(ok, what):
    global failures
    print(("ok   - " if ok else "FAIL - ") + what)
    failures += 0 if ok else 1


def same(cell, field, symbol):
    """Why the cell does not hold the CSV's field, or None."""
    kind, value, shown = cell
    if field == "":
        return None if kind in ("", "string") else "a %s cell for an empty field" % kind
    if not re.match(r"^-?\d+(\.\d+)?$|^\d{4}-\d{2}(-\d{2})?$", field):
        return None if kind == "string" and field in shown.lower() + " " + shown else "%s as %s %r" % (field, kind, shown)
    if re.match(r"^\d{4}-\d{2}(-\d{2})?$", field):
        day = field if len(field) == 10 else field + "-01"
        return None if kind == "date" and value.startswith(day) else "%s as %s %s" % (field, kind, value)
    if kind == "percentage":
        return None if Decimal(value) * 100 == Decimal(field) else "%s as %s %%" % (field, Decimal(value) * 100)
    if kind not in ("float", "currency"):
        return "%s as %s %r" % (field, kind or "empty", shown)
    if Decimal(value) != Decimal(field):
        return "%s read as %s" % (field, value)
    # Money (two decimals in the CSV) is shown with the session's currency.
    if "." in field and len(field.split(".")[1]) == 2 and symbol not in shown:
        return "%s shown as %r, without %s" % (field, shown, symbol)
    return None


def expected_input(cell, kind, text, symbol):
    if kind == E and text == "":
        return None if cell[0] == "" and cell[2] == "" else "%r, not an empty cell" % (cell[2],)
    if kind == E:
        kind = P
    if kind == S:
        return None if cell[0] == "string" and cell[2] == text else "%r, not %r" % (cell[2], text)
    if kind == D:
        return same(cell, text, symbol)
    field = text + (".00" if kind == M else "")
    if kind == P:
        return None if cell[0] == "percentage" and Decimal(cell[1]) * 100 == Decimal(text) else "%s, not %s %%" % (cell[1:], text)
    return same(cell, field, symbol)


work = tempfile.mkdtemp()
try:
    for language, symbol in LANGUAGES.items():
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(LANG=language, QUORVEL_COMMON_APPDATA=os.path.join(work, "none"), QT_QPA_PLATFORM="offscreen",
                   HOME=work)
        for name, (arguments, inputs) in JOBS.items():
            tag = "%s, %s" % (language, name)
            csv = subprocess.run([QUORVEL] + arguments, env=env, capture_output=True, check=True).stdout.decode()
            book = os.path.join(work, "%s-%s.xlsx" % (name, language.split(".")[0]))
            job = subprocess.run([QUORVEL] + arguments + ["--xlsx", book], env=env, capture_output=True)
            check(job.returncode == 0 and job.stdout == b"", "%s: --xlsx writes the book, nothing to standard output %s"
                  % (tag, job.stderr.decode().strip()))
            if job.returncode != 0:
                continue
            sheet = cells(convert(SOFFICE, book, work, env=env))
            captions = {row[0][2]: row for row in sheet if row and row[0][0] == "string"}
            lines = [line.split(",") for line in csv.split("\r\n") if line]
            header, records = lines[0], lines[1:]
            bad = []
            if name == "renewal":
                # The one row of the CSV among the inputs; the rows are the plain schedule's.
                plain = arguments[:arguments.index("--renewal")] + arguments[arguments.index("--renewal") + 2:]
                rows_csv = subprocess.run([QUORVEL] + plain, env=env, capture_output=True, check=True).stdout.decode()
                for c, field in enumerate(records[0]):
                    row = captions.get(RENEWAL_ROWS[header[c]])
                    why = "no row" if row is None else same((row + [("", "", "")])[1], field, symbol)
                    if why:
                        bad.append("%s: %s" % (header[c], why))
                lines = [line.split(",") for line in rows_csv.split("\r\n") if line]
                header, records = lines[0], lines[1:]
            if name.startswith("schedule") or name in ("biweekly", "renewal"):
                top = next(i for i, row in enumerate(sheet) if row and row[0][2] == "No.")
                check([c[2] for c in sheet[top]] == [SCHEDULE_COLUMNS[h] for h in header],
                      "%s: the window's column captions for %s" % (tag, ",".join(header)))
                check(len(sheet) - top - 1 == len(records), "%s: a row for each of the %d payments" % (tag, len(records)))
                for r, fields in enumerate(records):
                    row = sheet[top + 1 + r] + [("", "", "")] * len(fields)
                    bad += ["row %d, %s: %s" % (r + 1, header[c], why) for c, field in enumerate(fields)
                            if (why := same(row[c], field, symbol))]
            else:
                where = {"compare": COMPARE_ROWS, "compare-program": COMPARE_ROWS_PROGRAM,
                         "afford-program": AFFORD_ROWS_PROGRAM, "afford-arm": AFFORD_ROWS_ARM,
                         "afford-canada": CANADA_ROWS}.get(name, AFFORD_ROWS)
                # The figures' rows: below the table's header ("Figure"), where afford repeats an input's caption.
                top = next(i for i, row in enumerate(sheet) if row and row[0][2] == "Figure")
                figures = {row[0][2]: row for row in sheet[top + 1:] if row}
                # An offer with the base's upfront cost (loan less amount financed) has
                # no extra cost to pay back: its break-even is the window's words.
                upfront = None
                if "BreakEven" in header:
                    at = {h: i for i, h in enumerate(header)}
                    upfront = [Decimal(f[at["Loan"]]) - Decimal(f[at["AmountFinanced"]]) for f in records]
                    base = next(r for r, f in enumerate(records) if f[at["BreakEven"]] == "")
                for r, fields in enumerate(records):
                    for c, field in enumerate(fields):
                        caption = where[header[c]]
                        if header[c] == "BreakEven" and field and upfront[r] == upfront[base]:
                            words = {"1": "same upfront cost", "never": "same upfront cost; never at or below"}.get(
                                field, "same upfront cost; at or below from month " + field)
                            cell = (figures.get(caption, []) + [("", "", "")] * 8)[1 + r]
                            if cell[:1] != ("string",) or cell[2] != words:
                                bad.append("offer %d, BreakEven: %r, not %r" % (r + 1, cell[2], words))
                            continue
                        row = figures.get(caption) or captions.get(caption)
                        if row is None and field == "":
                            continue  # a ratio a budget has none of
                        if row is None:
                            bad.append("%s: no row %r" % (header[c], caption))
                            continue
                        row = row + [("", "", "")] * 8
                        if (why := same(row[1 + r], field, symbol)):
                            bad.append("offer %d, %s: %s" % (r + 1, header[c], why))
            check(not bad, "%s: every figure of the CSV where the book has it%s"
                  % (tag, "".join("\n       " + b for b in bad[:6])))
            text_numbers = [c[2] for row in sheet for c in row if c[0] == "string" and NUMBER_AS_TEXT.match(c[2])]
            check(not text_numbers, "%s: no number as text %s" % (tag, text_numbers[:5]))
            wrong = []
            for caption, (kind, *values) in inputs.items():
                row = captions.get(caption)
                if row is None:
                    wrong.append("no input %r" % caption)
                    continue
                wrong += ["%s: %s" % (caption, why) for k, value in enumerate(values)
                          if (why := expected_input((row + [("", "", "")] * 8)[1 + k], kind, value, symbol))]
            check(not wrong, "%s: the inputs%s" % (tag, "".join("\n       " + w for w in wrong[:6])))
            check(any(c[2].startswith("Quorvel ") for row in sheet for c in row), "%s: names the program" % tag)
    # A book that cannot be written: the reason, exit status 2, nothing left behind.
    missing = os.path.join(work, "no such folder", "book.xlsx")
    job = subprocess.run([QUORVEL] + JOBS["compare"][0] + ["--xlsx", missing], env=env, capture_output=True)
    check(job.returncode == 2 and b"No such file or directory" in job.stderr and not os.path.exists(missing),
          "a book that cannot be written says why: %s" % job.stderr.decode().strip())
    # A book named relative to the current folder goes there.
    job = subprocess.run([QUORVEL] + JOBS["compare"][0] + ["--xlsx", "relative.xlsx"], env=env, capture_output=True,
                         cwd=work)
    check(job.returncode == 0 and os.path.isfile(os.path.join(work, "relative.xlsx")),
          "a relative --xlsx path is written in the current folder %s" % job.stderr.decode().strip())
finally:
    shutil.rmtree(work, ignore_errors=True)

sys.exit(1 if failures else 0)
