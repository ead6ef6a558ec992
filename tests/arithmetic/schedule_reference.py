#!/usr/bin/env python3
"""Reference amortization schedules, worked independently with Python's decimal.

The scheduled payment is the level-payment formula L*r / (1 - (1+r)^-n) with
r = R/1200, evaluated at 60 significant digits and rounded half away from zero
to the cent (0 % pays L/n). Interest is B*R/1200 rounded half away from zero to
the cent each month; the final month (owed <= payment + extra, or month n) pays
exactly what is owed.

  schedule_reference.py table          the rows for tst_schedule.cpp's table
  schedule_reference.py csv L R Y [--start YYYY-MM[-DD]] [--extra A] [--extra-from M]
                                       [--lump A@M] [--frequency F] [--compounding C]
                                       [--payoff-by YYYY-MM[-DD]]
                                       the CSV the command line writes
  schedule_reference.py yearly L R Y [same options]
                                       the yearly CSV the window exports
  schedule_reference.py changes L R Y A [FROM:RATE[:PAYMENT]] ...
                                       a monthly schedule paying A (in cents) whose
                                       rate becomes RATE from payment FROM on, and
                                       its payment PAYMENT (cents) where given: one
                                       line per row, "month payment principal
                                       interest extra balance" in cents
  schedule_reference.py renewal T L R Y [same options]
                                       where the loan stands after a term of T
                                       years (T x k payments): --renewal's CSV

Monthly payments fall on the first payment's day of each month (the month's
last day where it has fewer); the CSV writes YYYY-MM when that day is the 1st.

Other frequencies (k payments a year) take their payment from the monthly
payment M: twice a month M/2, every two weeks 12M/26 (accelerated M/2), weekly
12M/52 (accelerated M/4), each rounded half away from zero to the cent. The rate
per payment is R/(100k) compounded with each payment, (1 + R/200)^(2/k) - 1
compounded semi-annually (then M comes from the monthly rate (1 + R/200)^(1/6) - 1
over 12 x years months), or (1 + R/1200)^(12/k) - 1 compounded monthly. Those
powers are worked with `fractions` where they are rational and otherwise at 120
significant digits, far beyond any half cent a balance could come near.
"""
import calendar
import datetime
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext
from fractions import Fraction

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


FREQUENCIES = {  # k, the payment from M as a fraction of M
    "monthly": (12, Fraction(1)),
    "twice-monthly": (24, Fraction(1, 2)),
    "biweekly": (26, Fraction(12, 26)),
    "biweekly-accelerated": (26, Fraction(1, 2)),
    "weekly": (52, Fraction(12, 52)),
    "weekly-accelerated": (52, Fraction(1, 4)),
}


def frac_cents(x):
    """A Fraction of cents rounded half away from zero."""
    n = abs(x)
    q = (n.numerator * 2 + n.denominator) // (2 * n.denominator)
    return q if x >= 0 else -q


def root_rate(base, exponent):
    """base ** exponent - 1 for a Fraction base: a Fraction when rational, else a 120-digit Decimal."""
    if exponent.denominator == 1:
        return base ** int(exponent) - 1
    with_ctx = getcontext().copy()
    with_ctx.prec = 120
    b = with_ctx.divide(Decimal(base.numerator), Decimal(base.denominator))
    return with_ctx.subtract(with_ctx.power(b, Decimal(exponent.numerator) / Decimal(exponent.denominator)), 1)


def interest_of(balance, rate):
    """balance (cents) x rate rounded half away from zero to the cent."""
    if isinstance(rate, Fraction):
        return frac_cents(balance * rate)
    ctx = getcontext().copy()
    ctx.prec = 120
    x = ctx.multiply(Decimal(balance), rate)
    return int(x.quantize(Decimal(1), rounding=ROUND_HALF_UP, context=ctx))


def per_payment_rate(rate, k, compounding):
    j = Fraction(Decimal(rate))
    if compounding == "payment":
        return j / (100 * k)
    if compounding == "semi-annual":
        return root_rate(1 + j / 200, Fraction(2, k))
    return root_rate(1 + j / 1200, Fraction(12, k))


def monthly_payment(loan, rate, years, compounding):
    """M: the worksheet's P&I, or under semi-annual compounding the payment at its monthly rate."""
    if compounding != "semi-annual":
        return payment(loan, rate, years * 12)
    L, n = Fraction(Decimal(loan)), years * 12
    j = Fraction(Decimal(rate))
    if j == 0:
        return frac_cents(L * 100 / n)
    ctx = getcontext().copy()
    ctx.prec = 120
    i = root_rate(1 + j / 200, Fraction(1, 6))
    one_plus = ctx.add(i, 1)
    x = ctx.divide(ctx.multiply(Decimal(L.numerator) / Decimal(L.denominator) * 100, i),
                   ctx.subtract(1, ctx.power(one_plus, -n)))
    return int(x.quantize(Decimal(1), rounding=ROUND_HALF_UP, context=ctx))


def general_schedule(loan, rate, years, frequency="monthly", compounding="payment",
                     extra=0, extra_from=1, lump=0, lump_month=0):
    """(payment per period, M, rows) of any frequency and compounding."""
    k, share = FREQUENCIES[frequency]
    M = monthly_payment(loan, rate, years, compounding)
    A = frac_cents(M * share)
    r = per_payment_rate(rate, k, compounding)
    L, n = cents(loan), years * k
    rows, B = [], L
    for p in range(1, n + 1):
        I = interest_of(B, r)
        X = (extra if p >= extra_from else 0) + (lump if p == lump_month else 0)
        if B + I <= A + X or p == n:
            P = B + I
            rows.append((p, P, P - I, I, min(X, max(0, P - A)), 0))
            break
        B -= A + X - I
        rows.append((p, A + X, A + X - I, I, X, B))
    return A, M, rows


def held_schedule(loan, rate, years, frequency, first, extra=0, extra_from=1, lump=0, lump_month=0):
    """A US loan paid every two weeks through a servicer's plan on its monthly note.

    Each payment (12M/26, or M/2 accelerated) is held; whenever a full monthly
    payment M is held it is applied to the note, whose interest is monthly: the
    first applied in a calendar month (counted from the first payment's month)
    pays that month's interest, the balance times R/1200 rounded half away from
    zero, worked on the balance as the payment arrives, and the rest reduces the
    balance; a month whose payment is still unpaid is paid first, and one more
    in a month already paid goes to principal alone. An extra payment goes to
    principal as it arrives. A payment that, with what is held, covers the
    balance and the interest due pays exactly that, as does the last one.
    Rows: (number, paid, principal, interest, extra, balance, held)."""
    k, share = FREQUENCIES[frequency]
    M = payment(loan, rate, years * 12)
    A = frac_cents(M * share)
    r = Fraction(Decimal(rate)) / 1200
    B, H, due, n = cents(loan), 0, 0, years * k
    start = first.year * 12 + first.month
    rows = []
    for p in range(1, n + 1):
        d = payment_date(frequency, first, p)
        month = d.year * 12 + d.month - start
        X = (extra if p >= extra_from else 0) + (lump if p == lump_month else 0)
        I = frac_cents(B * r) if due <= month else 0
        if H + A + X >= B + I or p == n:
            P = B + I - H
            rows.append((p, P, B, I, min(X, max(0, P - A)), 0, 0))
            break
        B -= X
        H += A
        principal, interest, first_due = X, 0, True
        while H >= M:
            if due <= month:
                if not first_due:  # a second unpaid month in one arrival: its interest on the balance then
                    I = frac_cents(B * r)
                first_due = False
                interest += I
                principal += M - I
                B -= M - I
                due += 1
            else:
                principal += M
                B -= M
            H -= M
        rows.append((p, A + X, principal, interest, X, B, H))
    return A, M, rows


def payment_date(frequency, first, p):
    """The date of payment p (from 1) when the first is on or after `first`."""
    if frequency == "monthly":  # first's day, or the month's last day where it has fewer
        t = first.year * 12 + first.month - 1 + p - 1
        y, m = t // 12, t % 12 + 1
        return datetime.date(y, m, min(first.day, calendar.monthrange(y, m)[1]))
    if frequency == "twice-monthly":
        slot = (first.year * 12 + first.month - 1) * 2 + (0 if first.day == 1 else 1 if first.day <= 15 else 2)
        slot += p - 1
        m = slot // 2
        return datetime.date(m // 12, m % 12 + 1, 1 if slot % 2 == 0 else 15)
    step = 14 if frequency.startswith("biweekly") else 7
    return first + datetime.timedelta(days=step * (p - 1))


def payoff_extra(loan, rate, years, frequency, compounding, first, target, extra_from=1, lump=0, lump_month=0,
                 held=False):
    """The least extra per payment from extra_from on whose last payment falls on or before target."""
    def ends_by(x):
        if held:
            rows = held_schedule(loan, rate, years, frequency, first, x, extra_from, lump, lump_month)[2]
        else:
            rows = general_schedule(loan, rate, years, frequency, compounding, x, extra_from, lump, lump_month)[2]
        return payment_date(frequency, first, rows[-1][0]) <= target
    if ends_by(0):
        return 0
    low, high = 0, cents(loan) * 2 + 100
    while high - low > 1:
        mid = (low + high) // 2
        if ends_by(mid):
            high = mid
        else:
            low = mid
    return high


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
        print('    {"%s", Money(%d), Rate(%d), %d, Money(%d), {Money(%d), %d, Money(%d), %d}, %d, Money(%d), Money(%d), Money(%d),'
              % (name, cents(loan), rate_e4, years * 12, A, ex, exfrom, lump, lmonth, len(rows), tp, ti, tx))
        print("     {%s}}," % ", ".join("{%d, Money(%d), Money(%d), Money(%d), Money(%d), Money(%d)}" % r for r in picks))


def day(text):
    parts = list(map(int, text.split("-")))
    return datetime.date(parts[0], parts[1], parts[2] if len(parts) > 2 else 1)


def options(argv):
    loan, rate, years = argv[0], argv[1], int(argv[2])
    opts = dict(zip(argv[3::2], argv[4::2]))
    first = day(opts.get("--start", "2027-01"))
    frequency = opts.get("--frequency", "monthly")
    compounding = opts.get("--compounding", "payment")
    extra = cents(opts.get("--extra", "0"))
    extra_from = int(opts.get("--extra-from", "1"))
    lump, lump_month = 0, 0
    if "--lump" in opts:
        amount, month = opts["--lump"].split("@")
        lump, lump_month = cents(amount), int(month)
    if "--payoff-by" in opts:
        target = opts["--payoff-by"]
        if len(target) == 7:  # a month: its last day
            t = day(target)
            target = (t.replace(day=28) + datetime.timedelta(days=4)).replace(day=1) - datetime.timedelta(days=1)
        else:
            target = day(target)
        extra = payoff_extra(loan, rate, years, frequency, compounding, first, target, extra_from, lump, lump_month,
                             opts.get("--applied", "payment") == "monthly")
    if opts.get("--applied", "payment") == "monthly":
        rows = held_schedule(loan, rate, years, frequency, first, extra, extra_from, lump, lump_month)[2]
    else:
        rows = general_schedule(loan, rate, years, frequency, compounding, extra, extra_from, lump, lump_month)[2]
    return frequency, first, rows


def date_text(frequency, first, p):
    d = payment_date(frequency, first, p)
    return "%04d-%02d" % (d.year, d.month) if frequency == "monthly" and first.day == 1 else d.isoformat()


def csv(argv):
    frequency, first, rows = options(argv)
    held = "--applied" in argv and argv[argv.index("--applied") + 1] == "monthly"
    out = ["%s,Date,Payment,Principal,Interest,Extra,Balance%s" % ("Month" if frequency == "monthly" else "Number",
                                                                   ",Held" if held else "")]
    for row in rows:
        out.append("%d,%s,%s" % (row[0], date_text(frequency, first, row[0]),
                                 ",".join(money(v) for v in row[1:7 if held else 6])))
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


def yearly(argv):
    frequency, first, rows = options(argv)
    years = {}
    for row in rows:
        y = payment_date(frequency, first, row[0]).year
        years.setdefault(y, []).append(row)
    out = ["First,Last,Year,Payment,Principal,Interest,Extra,Balance"]
    for y, rs in years.items():
        sums = [sum(r[i] for r in rs) for i in (1, 2, 3, 4)] + [rs[-1][5]]
        out.append("%d,%d,%d,%s" % (rs[0][0], rs[-1][0], y, ",".join(money(v) for v in sums)))
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


def changes(argv):
    loan, rate, years, pay = argv[0], Decimal(argv[1]), int(argv[2]), int(argv[3])
    steps = {}
    for change in argv[4:]:
        parts = change.split(":")
        steps[int(parts[0])] = (Decimal(parts[1]), int(parts[2]) if len(parts) > 2 else None)
    B, n, R, A = cents(loan), years * 12, rate, pay
    for k in range(1, n + 1):
        if k in steps:
            R = steps[k][0]
            A = steps[k][1] if steps[k][1] is not None else A
        I = cents(Decimal(B) / 100 * R / 1200)
        if B + I <= A or k == n:
            print(k, B + I, B, I, 0, 0)
            break
        B -= A - I
        print(k, A, A - I, I, 0, B)


def renewal(argv):
    term = int(argv[0])
    frequency, first, rows = options(argv[1:])
    k = FREQUENCIES[frequency][0]
    within = [r for r in rows if r[0] <= term * k]
    sums = [sum(r[i] for r in within) for i in (1, 2, 3, 4)]
    last = within[-1]
    out = ["Term,Payments,Date,Paid,Principal,Interest,Extra,Balance",
           "%d,%d,%s,%s" % (term, last[0], date_text(frequency, first, last[0]),
                            ",".join(money(v) for v in sums + [last[5]]))]
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


if __name__ == "__main__":
    if sys.argv[1:2] == ["table"]:
        table()
    elif sys.argv[1:2] == ["csv"]:
        csv(sys.argv[2:])
    elif sys.argv[1:2] == ["yearly"]:
        yearly(sys.argv[2:])
    elif sys.argv[1:2] == ["changes"]:
        changes(sys.argv[2:])
    elif sys.argv[1:2] == ["renewal"]:
        renewal(sys.argv[2:])
    else:
        sys.exit(__doc__)
