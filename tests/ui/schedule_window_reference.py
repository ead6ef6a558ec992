#!/usr/bin/env python3
"""The figures tst_schedule_window.cpp expects, worked independently with decimal.

Payment: L*r / (1 - (1+r)^-n), r = R/1200, rounded half away from zero to the
cent. Each month: interest B*R/1200 rounded half away from zero; the final month
(owed <= payment + extra, or month n) pays exactly what is owed. The main page's
interest total is n times the unrounded payment less the loan.
"""
import os
import sys
from decimal import Decimal

# The schedule itself is the engine's reference, worked in tests/arithmetic.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "arithmetic"))
from schedule_reference import cents, money, schedule as reference_schedule  # noqa: E402


def exact_payment(L, R, n):
    r = Decimal(R) / 1200
    return Decimal(L) * r / (1 - (1 + r) ** -n)


def schedule(L, R, n, A=None, extra=0, extra_from=1, lump=0, lump_month=0):
    return reference_schedule(L, R, n // 12, extra, extra_from, lump, lump_month, pay=A)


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
      "months saved", len(base) - len(ex), "= %d years %d months" % divmod(len(base) - len(ex), 12))
print("  balance after 180 with extras:", money(ex[179][5]))

A5, five = schedule("80000", "5", 360)
show("80,000 at 5 % 30 years, payment " + money(A5), five)

_, grows = schedule("80000", "6", 360, A=30000)
show("80,000 at 6 % paying 300.00", grows)
