#!/usr/bin/env python3
"""Reference schedules and APRs of adjustable-rate loans, worked from the note's
rules with Python's decimal and fractions, independently of the program.

The terms F/A:MARGIN:INITIAL/PERIODIC/LIFETIME: F years at the start rate, then
a change at payment F*12 + 1 and every 12 (A = 1) or 6 (A = 6) payments after.
At a change the target is the fully indexed rate (index + margin, a negative
index counting as 0, rounded to an eighth: nearest with a tie down, nearest
with a tie up, or up), the ceiling (worst case) or the floor (best case); the
rate moves at most the initial cap at the first change and the periodic cap
after, and stays between the floor (the margin unless given) and the ceiling
(start + lifetime cap unless given). The payment is recast at each change that
moves the rate (at the same rate it stays level, as the comment's examples keep it):
B*i / (1 - (1 + i)^-n) rounded half away from zero to the cent, B the balance
after the payment before, i = rate/1200, n the payments left. Interest is
rounded to the cent each month; the last payment clears the balance.

  arm_reference.py csv LOAN RATE YEARS SPEC --start YYYY-MM [--index X | --worst-case | --best-case]
                   [--floor X] [--ceiling X] [--rounding nearest|nearest-up|up]
                   [--extra A] [--extra-from M] [--lump A@M]
        the CSV `quorvel --schedule --arm` writes (Rate column at the end)
  arm_reference.py rows (the same arguments but --start)
        one line per row: month payment principal interest extra balance in cents, the rate
        in ten-thousandths of a percent
  arm_reference.py apr LOAN RATE YEARS SPEC INDEX [POINTS FEES]
        the composite APR (index held at INDEX), to 3 decimals, half away from zero; SPEC "fixed": the APR
        of the fixed rate
"""
import sys
from decimal import ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, Decimal, getcontext
from fractions import Fraction

getcontext().prec = 80
CENT = Decimal("0.01")
EIGHTH = Fraction(1, 8)


def cents(x):
    return int(Decimal(x).quantize(CENT, rounding=ROUND_HALF_UP) * 100)


def fcents(f):
    # a Fraction of cents rounded half away from zero (all positive here)
    return int(Fraction(f) + Fraction(1, 2)) if f >= 0 else -int(-Fraction(f) + Fraction(1, 2))


def level(balance_cents, rate, n):
    R = Fraction(rate)
    if R == 0:
        return fcents(Fraction(balance_cents, n))
    i = R / 1200
    return fcents(balance_cents * i / (1 - 1 / (1 + i) ** n))


def fully_indexed(index, margin, rounding):
    s = max(Fraction(index), Fraction(0)) + Fraction(margin)
    q = s / EIGHTH
    whole = q.numerator // q.denominator
    rest = q - whole
    if rounding == "nearest":
        up = rest > Fraction(1, 2)
    elif rounding == "nearest-up":
        up = rest >= Fraction(1, 2)
    else:
        up = rest > 0
    return (whole + (1 if up else 0)) * EIGHTH


def terms(spec):
    kind, margin, caps = spec.split(":")
    f, a = kind.split("/")
    ic, pc, lc = caps.split("/")
    return int(f), (12 if a == "1" else 6), Fraction(Decimal(margin)), Fraction(Decimal(ic)), \
        Fraction(Decimal(pc)), Fraction(Decimal(lc))


def rates_at_changes(start, spec, path, months, floor=None, ceiling=None, rounding="nearest"):
    f, every, margin, ic, pc, lc = terms(spec)
    start = Fraction(Decimal(start))
    lo = margin if floor is None else Fraction(Decimal(floor))
    hi = start + lc if ceiling is None else Fraction(Decimal(ceiling))
    out, before, date, k = [], start, f * 12 + 1, 0
    while date <= months:
        if path[0] == "index":
            target = fully_indexed(path[1], margin, rounding)
        elif path[0] == "worst":
            target = hi
        else:
            target = lo
        cap = ic if k == 0 else pc
        r = min(max(target, before - cap), before + cap)
        r = min(max(r, lo), max(lo, hi))
        out.append((date, r))
        before, date, k = r, date + every, k + 1
    return out


def schedule(loan, rate, years, changes, extra=0, extra_from=1, lump=0, lump_month=0):
    """Rows (month, payment, principal, interest, extra, balance, rate) in cents."""
    n = years * 12
    B = cents(loan)
    R = Fraction(Decimal(rate))
    A = level(B, R, n)
    at = dict(changes)
    rows = []
    for m in range(1, n + 1):
        if m in at and at[m] != R:
            R = at[m]
            A = level(B, R, n - m + 1)
        interest = fcents(B * R / 1200)
        x = (extra if m >= extra_from else 0) + (lump if m == lump_month else 0)
        owed = B + interest
        if owed <= A + x or m == n:
            pay = owed
            paid_extra = min(x, max(0, pay - A))
            rows.append((m, pay, B, interest, paid_extra, 0, R))
            break
        principal = A + x - interest
        B -= principal
        rows.append((m, A + x, principal, interest, x, B, R))
    return rows


def money(c):
    sign = "-" if c < 0 else ""
    c = abs(c)
    return "%s%d.%02d" % (sign, c // 100, c % 100)


def rate4(r):
    d = (Decimal(r.numerator) / Decimal(r.denominator)).quantize(Decimal("0.0001"))
    return "%s" % d


def option(argv, name, default=None):
    return argv[argv.index(name) + 1] if name in argv else default


def rows_of(argv):
    loan, rate, years, spec = argv[0], argv[1], int(argv[2]), argv[3]
    if "--worst-case" in argv:
        path = ("worst",)
    elif "--best-case" in argv:
        path = ("best",)
    else:
        path = ("index", Fraction(Decimal(option(argv, "--index", "0"))))
    changes = rates_at_changes(rate, spec, path, years * 12, option(argv, "--floor"), option(argv, "--ceiling"),
                               option(argv, "--rounding", "nearest"))
    lump = option(argv, "--lump")
    rows = schedule(loan, rate, years, changes, cents(option(argv, "--extra", "0")),
                    int(option(argv, "--extra-from", "1")), cents(lump.split("@")[0]) if lump else 0,
                    int(lump.split("@")[1]) if lump else 0)
    return rows


def csv(argv):
    y, mo = map(int, option(argv, "--start").split("-"))
    rows = rows_of(argv)
    out = ["Month,Date,Payment,Principal,Interest,Extra,Balance,Rate"]
    for row in rows:
        idx = (y * 12 + mo - 1) + row[0] - 1
        out.append("%d,%04d-%02d,%s,%s" % (row[0], idx // 12, idx % 12 + 1, ",".join(money(v) for v in row[1:6]),
                                          rate4(row[6])))
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


def rows(argv):
    """One line per row: month payment principal interest extra balance (cents) rate (ten-thousandths)."""
    for row in rows_of(argv):
        print(" ".join(str(v) for v in row[:6]), int(row[6] * 10000))


def apr_of(pays, financed):
    """The monthly rate i with financed = sum pays[k-1] / (1+i)^k, by bisection in Decimal; x 1200."""
    def pv(i):
        v, total, f = 1 / (1 + i), Decimal(0), Decimal(1)
        for p in pays:
            f *= v
            total += p * f
        return total
    lo, hi = Decimal(0), Decimal("0.1")
    for _ in range(200):
        mid = (lo + hi) / 2
        if pv(mid) > financed:
            lo = mid
        else:
            hi = mid
    return lo * 1200


def apr(argv):
    loan, rate, years, spec, index = argv[0], argv[1], int(argv[2]), argv[3], argv[4]
    points = Decimal(argv[5]) if len(argv) > 5 else Decimal(0)
    fees = cents(argv[6]) if len(argv) > 6 else 0
    changes = [] if spec == "fixed" else rates_at_changes(rate, spec, ("index", Fraction(Decimal(index))), years * 12)
    rows = schedule(loan, rate, years, changes)
    L = cents(loan)
    financed = L - cents(Decimal(L) * points / 10000) - fees
    a = apr_of([Decimal(r[1]) for r in rows], Decimal(financed))
    print(a.quantize(Decimal("0.001"), rounding=ROUND_HALF_UP))


if __name__ == "__main__":
    {"csv": csv, "rows": rows, "apr": apr}[sys.argv[1]](sys.argv[2:])
