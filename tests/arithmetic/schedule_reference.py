#!/usr/bin/env python3
"""Reference amortization schedules, worked independently with Python's decimal.

The scheduled payment is the level-payment formula L*r / (1 - (1+r)^-n) with
r = R/1200, evaluated at 60 significant digits and rounded half away from zero
to the cent (0 % pays L/n). Interest is B*R/1200 rounded half away from zero to
the cent each month; the final month (owed <= payment + extra, or month n) pays
exactly what is owed.

  schedule_reference.py table          the rows for tst_schedule.cpp's table
  schedule_reference.py csv L R Y [--start YYYY-MM] [--extra A] [--extra-from M]
                                       [--lump A@M]
                                       the CSV the command line writes
"""
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60
CENT = Decimal("0.01")


def cents(x):
    # ROUND_HALF_UP in decimal rounds half away from zero, also for negatives.
    return int(Decimal(x).quantize(CENT, rounding=ROUND_HALF_UP) * 100)


def payment(loan, rate, months):
    L, R = Decimal(loan), Decimal(rate)
    if R == 0:
        return cents(L / months)
    r = R / 1200
    return cents(L * r / (1 - (1 + r) ** -months))


def schedule(loan, rate, years, extra=0, extra_from=1, lump=0, lump_month=0, pay=None):
    L, R, n = cents(loan), Decimal(rate), years * 12
    A = payment(loan, rate, n) if pay is None else pay
    rows, B = [], L
    for k in range(1, n + 1):
        I = cents(Decimal(B) / 100 * R / 1200)
        X = (extra if k >= extra_from else 0) + (lump if k == lump_month else 0)
        if B + I <= A + X or k == n:
            P = B + I
            rows.append((k, P, P - I, I, min(X, max(0, P - A)), 0))
            break
        B -= A + X - I
        rows.append((k, A + X, A + X - I, I, X, B))
    return A, rows


def money(c):
    return ("-" if c < 0 else "") + "%d.%02d" % (abs(c) // 100, abs(c) % 100)


# name, loan, rate (percent), years, monthly extra (cents), from, lump (cents), lump month
CASES = [
    ("80,000 at 6% 30y", "80000", "6", 30, 0, 1, 0, 0),
    ("427,500 at 3.875% 30y", "427500", "3.875", 30, 0, 1, 0, 0),
    ("100,000 at 0% 15y", "100000", "0", 15, 0, 1, 0, 0),
    ("0.01 at 6% 30y", "0.01", "6", 30, 0, 1, 0, 0),
    ("999,999,999.99 at 999.9999% 15y", "999999999.99", "999.9999", 15, 0, 1, 0, 0),
    ("250,000 at -1.5% 20y", "250000", "-1.5", 20, 0, 1, 0, 0),
    ("80,000 at 6% 30y, 100.00 monthly from 13", "80000", "6", 30, 10000, 13, 0, 0),
    ("80,000 at 6% 30y, lump 5,000 in 60", "80000", "6", 30, 0, 1, 500000, 60),
    ("80,000 at 6% 30y, lump 100,000 in 3", "80000", "6", 30, 0, 1, 10000000, 3),
    ("80,000 at 6% 30y, 200.00 from 1, lump 20,000 in 120", "80000", "6", 30, 20000, 1, 2000000, 120),
    ("12,345.67 at 0% 15y, 1,000.00 from 2", "12345.67", "0", 15, 100000, 2, 0, 0),
]


def table():
    # name, loan, rate, months, payment, extras, rows, sum payments, sum interest,
    # sum extra, then the first, the second and the last two rows.
    for name, loan, rate, years, ex, exfrom, lump, lmonth in CASES:
        A, rows = schedule(loan, rate, years, ex, exfrom, lump, lmonth)
        picks = [rows[0], rows[1] if len(rows) > 1 else rows[0], rows[-2] if len(rows) > 1 else rows[0], rows[-1]]
        tp = sum(r[1] for r in rows)
        ti = sum(r[3] for r in rows)
        tx = sum(r[4] for r in rows)
        rate_e4 = int(Decimal(rate) * 10000)
        print('    {"%s", %dLL, %dLL, %d, %dLL, {%dLL, %d, %dLL, %d}, %d, %dLL, %dLL, %dLL,'
              % (name, cents(loan), rate_e4, years * 12, A, ex, exfrom, lump, lmonth, len(rows), tp, ti, tx))
        print("     {%s}}," % ", ".join("{%d, %dLL, %dLL, %dLL, %dLL, %dLL}" % r for r in picks))


def csv(argv):
    loan, rate, years = argv[0], argv[1], int(argv[2])
    opts = dict(zip(argv[3::2], argv[4::2]))
    y, m = map(int, opts.get("--start", "2027-01").split("-"))
    extra = cents(opts.get("--extra", "0"))
    extra_from = int(opts.get("--extra-from", "1"))
    lump, lump_month = 0, 0
    if "--lump" in opts:
        amount, month = opts["--lump"].split("@")
        lump, lump_month = cents(amount), int(month)
    _, rows = schedule(loan, rate, years, extra, extra_from, lump, lump_month)
    out = ["Month,Date,Payment,Principal,Interest,Extra,Balance"]
    for k, P, Pr, I, X, B in rows:
        t = (y * 12 + m - 1) + k - 1
        out.append("%d,%04d-%02d,%s" % (k, t // 12, t % 12 + 1, ",".join(money(v) for v in (P, Pr, I, X, B))))
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


if __name__ == "__main__":
    if sys.argv[1:2] == ["table"]:
        table()
    elif sys.argv[1:2] == ["csv"]:
        csv(sys.argv[2:])
    else:
        sys.exit(__doc__)
