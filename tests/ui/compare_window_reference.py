#!/usr/bin/env python3
"""The figures tst_compare_window.cpp expects, worked independently with decimal.

Schedule: tests/arithmetic/schedule_reference.py. Mortgage insurance M = P*MI/1200
in cents, paid with payment k while the balance before it is above 78 % of the
home value and k <= n/2. APR: 1200*i where amount financed = sum pay_k/(1+i)^k,
by bisection at 60 digits. Cost through month m: upfront + interest and
premiums of payments 1..m. Break-even against the lowest upfront cost.

  compare_window_reference.py VALUE YEARS_KEPT LOAN,RATE,YEARS,POINTS,FEES,MI ...
"""
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "arithmetic"))
from schedule_reference import cents, money, schedule  # noqa: E402


def figures(value, kept, loan, rate, years, points, fees, mi):
    P, n = cents(loan), years * 12
    A, rows = schedule(loan, rate, years)
    M = cents(Decimal(P) / 100 * Decimal(mi) / 1200)
    limit = Decimal(cents(value)) * Decimal("0.78")
    pays, costs, balance, premiums, last = [], [], P, 0, 0
    upfront = cents(Decimal(P) / 100 * Decimal(points) / 100) + cents(fees)
    cost = upfront
    costs.append(cost)
    for (k, pay, principal, interest, _, after) in rows:
        premium = M if (M and balance > limit and 2 * k <= n) else 0
        if premium:
            premiums, last = premiums + 1, k
        pays.append(pay + premium)
        cost += interest + premium
        costs.append(cost)
        balance = after
    financed = P - upfront
    lo, hi = Decimal(0), Decimal(1)
    pv = lambda i: sum(Decimal(p) / (1 + i) ** (k + 1) for k, p in enumerate(pays))
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if pv(mid) > financed else (lo, mid)
    apr = (lo * 1200 * 1000).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    h = min(12 * kept, len(rows))
    principal_h = P - (rows[h - 1][5] if h else P)
    return {"payment": A, "premium": M, "premiums": premiums, "last": last, "upfront": upfront,
            "apr": int(apr), "total": sum(pays) + upfront, "finance": sum(pays) + upfront - P,
            "cost": costs[h], "principal": principal_h, "costs": costs}


def main():
    value, kept = sys.argv[1], int(sys.argv[2])
    offers = [a.split(",") for a in sys.argv[3:]]
    fs = [figures(value, kept, o[0], o[1], int(o[2]), o[3], o[4], o[5]) for o in offers]
    base = min(range(len(fs)), key=lambda i: (fs[i]["upfront"], i))
    longest = max(len(f["costs"]) for f in fs)
    for i, f in enumerate(fs):
        c = f["costs"] + [f["costs"][-1]] * (longest - len(f["costs"]))
        b = fs[base]["costs"] + [fs[base]["costs"][-1]] * (longest - len(fs[base]["costs"]))
        span = max(len(f["costs"]), len(fs[base]["costs"])) - 1
        even = "" if i == base else next((str(m) for m in range(1, span + 1) if c[m] <= b[m]), "never")
        print(f"offer {i + 1}: payment {money(f['payment'])} premium {money(f['premium'])} x{f['premiums']}"
              f" (last {f['last']}) upfront {money(f['upfront'])} APR {f['apr'] / 1000:.3f}"
              f" finance {money(f['finance'])} total {money(f['total'])} cost {money(f['cost'])}"
              f" principal {money(f['principal'])} break-even {even}")


if __name__ == "__main__":
    main()
