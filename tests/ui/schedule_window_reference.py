#!/usr/bin/env python3
"""The figures tst_schedule_window.cpp expects, worked independently with decimal.

Payment: L*r / (1 - (1+r)^-n), r = R/1200, rounded half away from zero to the
cent. Each month: interest B*R/1200 rounded half away from zero; the final month
(owed <= payment + extra, or month n) pays exactly what is owed. The main page's
interest total is n times the unrounded payment less the loan.
"""
from decimal import ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60


def cents(x):
    return int(Decimal(x).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP) * 100)


def exact_payment(L, R, n):
    r = Decimal(R) / 1200
    return Decimal(L) * r / (1 - (1 + r) ** -n)


def schedule(L, R, n, A=None, extra=0, extra_from=1, lump=0, lump_month=0):
    A = cents(exact_payment(L, R, n)) if A is None else A
    B, rows = cents(L), []
    for k in range(1, n + 1):
        I = cents(Decimal(B) / 100 * Decimal(R) / 1200)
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


def show(title, rows):
    print(title)
    print("  rows", len(rows), "payments", money(sum(r[1] for r in rows)), "principal",
          money(sum(r[2] for r in rows)), "interest", money(sum(r[3] for r in rows)), "extra",
          money(sum(r[4] for r in rows)))
    for r in rows[:2] + rows[-1:]:
        print("  row", r[0], " ".join(money(v) for v in r[1:]))
    y = rows[:12]
    print("  first 12:", " ".join(money(sum(r[i] for r in y)) for i in (1, 2, 3, 4)), money(y[-1][5]))


A, base = schedule("80000", "6", 360)
show("80,000 at 6 % 30 years, payment " + money(A), base)
print("  balance after 180:", money(base[179][5]), " after 90:", money(base[89][5]))
main = 360 * exact_payment("80000", "6", 360) - 80000
print("  main page interest", main, "->", money(cents(main)),
      "difference", money(sum(r[3] for r in base) - cents(main)))

_, ex = schedule("80000", "6", 360, extra=10000, extra_from=13, lump=500000, lump_month=60)
show("with 100.00 from 13 and 5,000.00 in 60", ex)
print("  interest saved", money(sum(r[3] for r in base) - sum(r[3] for r in ex)),
      "months saved", len(base) - len(ex))
print("  balance after 180 with extras:", money(ex[179][5]))

A5, five = schedule("80000", "5", 360)
show("80,000 at 5 % 30 years, payment " + money(A5), five)

_, grows = schedule("80000", "6", 360, A=30000)
show("80,000 at 6 % paying 300.00", grows)
