#!/usr/bin/env python3
"""Reference figures for loan offers compared side by side, worked independently
with Python's fractions and decimal modules.

Payment: loan x r / (1 - (1+r)^-n), r = R/1200, as an exact fraction, rounded
half away from zero to the cent (0 %: loan / n); compounded semi-annually
(--compounding=semi-annual), r = (1 + R/200)^(1/6) - 1 at 120 digits. Schedule:
interest B x r rounded half away each month; the month that clears the balance, or month n,
pays what is owed. Mortgage insurance: loan x MI/1200 rounded, only on a loan
above 80 % of the home's value (lenders charge none at or below), then with
payment k while the balance before it is above 78 % of the value and k <= n/2.
The PMI figure is the first premium paid (0 when none is).
APR: 1200 i, where i solves amount financed = sum pay_k / (1+i)^k, found by
bisection with Decimal at 60 digits down to a bracket of 1e-40; its rounding to
the thousandth is then decided exactly with integers at the half between the
two candidates (a root exactly on the half rounds away from zero).
Paid at the horizon: upfront cost + payments and premiums through it. Ahead
until: the last month of the stretch from the break-even month in which the
offer's cost so far stays at or below the base's (none when that stretch runs
to the end of the longer term).

  offer_reference.py table     the cases of tst_offercomparison.cpp
  offer_reference.py payments  the payments of tst_offercomparison.cpp
  offer_reference.py csv VALUE HORIZON [--compounding=C] RATE,YEARS[,POINTS[,FEES[,MI[,LOAN]]]] ...
                               the CSV the command line writes (amounts in dollars)
  offer_reference.py costs VALUE RATE,YEARS,POINTS,FEES,MI,LOAN [FROM:RATE:PAYMENT] ...
                               what one offer costs through each month (cents, one a
                               line from month 0), its rate changing from payment
                               FROM on and its payment with it (cents); then the
                               premiums paid and the last one's month
"""
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext, localcontext
from fractions import Fraction

getcontext().prec = 60


def round_half_away(x):
    x = Fraction(x)
    n = (abs(x) + Fraction(1, 2)).__floor__()
    return n if x >= 0 else -n


def scaled(text, decimals):
    """'6.125' with 4 decimals -> 61250 (rounded half away from zero)."""
    return round_half_away(Fraction(Decimal(text)) * 10 ** decimals)


def payment(loan, rate_e4, n):
    if rate_e4 == 0:
        return round_half_away(Fraction(loan, n))
    r = Fraction(rate_e4, 1200 * 10000)
    return round_half_away(loan * r / (1 - (1 + r) ** -n))


def apr_monthly(pays, financed):
    fin = Decimal(financed)

    def excess(i):
        v, s = 1 / (1 + i), Decimal(0)
        for p in reversed(pays):
            s = (s + p) * v
        return s - fin

    lo, hi = Decimal("-0.9"), Decimal(1)
    while excess(hi) > 0:
        hi *= 2
    assert excess(lo) > 0
    while hi - lo > Decimal("1e-40"):
        mid = (lo + hi) / 2
        if excess(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def apr_thousandths(pays, financed, i):
    """1200 000 i rounded half away from zero, where the approximate root i is
    good to far better than a thousandth: only the half between floor(x) and
    floor(x) + 1 can be in doubt, and the sign of the present value's excess
    there, worked in integers, tells on which side of it the root lies."""
    x = Fraction(i * 1200 * 1000)
    low = x.__floor__()
    # i_h = (2 low + 1) / 2 400 000 = a / D; the excess times q^n (q = D + a):
    #   sum pay_k D^k q^(n-k) - financed q^n
    a, D = 2 * low + 1, 2400000
    q = D + a
    assert q > 0
    s, dk = 0, 1
    for p in pays:  # Horner: s = s q + p_k D^k
        dk *= D
        s = s * q + p * dk
    excess = s - financed * q ** len(pays)
    if excess > 0:  # the present value at the half is above: the root is beyond it
        return low + 1
    if excess < 0:
        return low
    return low + 1 if a > 0 else low  # exactly on the half: away from zero


def semi_annual_rate(rate_e4):
    with localcontext() as c:
        c.prec = 120
        return (1 + Decimal(rate_e4) / 2_000_000) ** (Decimal(1) / 6) - 1


def half_away(x):
    with localcontext() as c:
        c.prec = 120
        return int(x.quantize(Decimal(1), rounding=ROUND_HALF_UP))


def offer(o, value, horizon_years, compounding="payment"):
    """o = (loan cents, rate e4, years, points e3, fees cents, mi e3)."""
    P, R, years, pts, fees, mi = o
    n = years * 12
    A = payment(P, R, n)
    semi = compounding == "semi-annual" and R != 0
    if semi:
        r = semi_annual_rate(R)
        with localcontext() as c:
            c.prec = 120
            A = half_away(P * r / (1 - (1 + r) ** -n))
    M = round_half_away(Fraction(P * mi, 1200 * 1000))
    insured = M != 0 and P * 100 > value * 80
    points_cost = round_half_away(Fraction(P * pts, 100 * 1000))
    upfront = points_cost + fees
    rows, B = [], P  # (k, payment, interest, premium, balance after)
    for k in range(1, n + 1):
        if semi:
            with localcontext() as c:
                c.prec = 120
                I = half_away(B * r)
        else:
            I = round_half_away(Fraction(B * R, 1200 * 10000))
        prem = M if (insured and k <= n // 2 and B * 100 > value * 78) else 0
        if B + I <= A or k == n:
            rows.append((k, B + I, I, prem, 0))
            break
        B = B - (A - I)
        rows.append((k, A, I, prem, B))
    pays = [r[1] + r[3] for r in rows]
    i = apr_monthly(pays, P - upfront)
    h = min(12 * horizon_years, n)
    cost = [upfront]
    for r in rows:
        cost.append(cost[-1] + r[2] + r[3])
    total_interest = sum(r[2] for r in rows)
    premium_months = [r[0] for r in rows if r[3]]
    f = dict(
        n=n, payment=A, premium=M if premium_months else 0, premiums=len(premium_months),
        last_premium=premium_months[-1] if premium_months else 0,
        points_cost=points_cost, upfront=upfront, financed=P - upfront,
        apr=apr_thousandths(pays, P - upfront, i), apr_percent=i * 1200,
        interest=total_interest, total_premiums=sum(r[3] for r in rows),
        total=sum(pays) + upfront, finance=sum(pays) + upfront - P,
        tip=round_half_away(Fraction(total_interest * 100 * 1000, P)),
        h=h, cost_h=cost[min(h, len(cost) - 1)],
        principal_h=P - (rows[h - 1][4] if h <= len(rows) else 0),
        cost=cost)
    f["paid_h"] = upfront + sum(r[1] + r[3] for r in rows[:h])
    return f


def compare(offers, value, horizon, compounding="payment"):
    figs = [offer(o, value, horizon, compounding) for o in offers]
    longest = max(f["n"] for f in figs)
    for f in figs:
        f["cost"] += [f["cost"][-1]] * (longest + 1 - len(f["cost"]))
    base = min(range(len(figs)), key=lambda k: (figs[k]["upfront"], k))
    cheapest = min(range(len(figs)), key=lambda k: (figs[k]["cost_h"], k))
    for k, f in enumerate(figs):
        f["break_even"] = 0 if k == base else next(
            (m for m in range(1, max(f["n"], figs[base]["n"]) + 1) if f["cost"][m] <= figs[base]["cost"][m]), -1)
        f["ahead_until"] = 0
        if f["break_even"] > 0:
            span, b = max(f["n"], figs[base]["n"]), figs[base]["cost"]
            m = f["break_even"]
            while m < span and f["cost"][m + 1] <= b[m + 1]:
                m += 1
            f["ahead_until"] = 0 if m == span else m
    return figs, base, cheapest, longest


def dollars(text):
    return scaled(text, 2)


def parse_offer(text, loan):
    parts = text.split(",") + [None] * 6
    rate, years, pts, fees, mi, own = parts[:6]
    return (dollars(own) if own else loan, scaled(rate, 4), int(years),
            scaled(pts or "0", 3), dollars(fees or "0"), scaled(mi or "0", 3))


# name, home value, years kept, offers "RATE,YEARS,POINTS,FEES,MI,LOAN" (percent, dollars)
CASES = [
    ("30-year at 6.5 %, 30-year at 6.125 % with a point, 15-year", "500000", 5,
     ["6.5,30,0,1200,0,400000", "6.125,30,1,2340,0,400000", "5.75,15,0.5,1500,0,400000"]),
    ("95 % loans: insurance ends by the 78 % rule", "300000", 7,
     ["6.75,30,0,995,0.55,285000", "6.375,30,1.25,995,0.55,285000", "6.0,15,0,995,0.35,285000"]),
    ("insurance ends at the midpoint", "250000", 10,
     ["9.0,30,0,800,0.9,247500", "8.5,30,2,800,0.9,247500"]),
    ("a loan already under 78 % and a 0 % loan", "500000", 5,
     ["5.5,30,0,0,0.5,300000", "0,10,0,3000,0,300000"]),
    ("break-even never; equal upfront costs", "200000", 5,
     ["6.0,30,0,500,0,150000", "6.25,30,1,500,0,150000", "6.5,30,0,500,0,150000"]),
    ("four terms, horizon past the shortest", "350000", 12,
     ["7.125,30,0,1000,0,280000", "6.875,20,0.25,1000,0,280000", "6.5,15,0.5,1000,0,280000",
      "6.25,10,1,1000,0,280000"]),
    ("1 and 50 years, odd cents, loans of their own", "1000.01", 50,
     ["12.3456,1,0.001,0.01,0.001,999.99", "0.0001,50,0,0,0,1234.57", "-0.5,40,0,12.34,0,1000"]),
    ("a lead that ends: 40 years with a point against 30", "400000", 30,
     ["6.5,30,0,0,0,300000", "6,40,1,0,0,300000"]),
    ("equal upfront costs, different terms, a lead to the end", "400000", 5,
     ["6.5,30,0,1500,0,320000", "6.0,15,0,1500,0,320000", "6.25,20,0,1500,0.4,320000"]),
    # Every payment exactly the month's interest: the APR is the rate, exactly on a half.
    ("APRs exactly on a half", "0", 5,
     ["25.0005,50,0,0,0,24000", "33.3335,50,0,0,0,24000", "99.9995,50,0,0,0,24000", "47.1115,50,0,0,0,24000"]),
    # 79 % and exactly 80 %: no premium at all, whatever rate is typed; 80.01 %: to 78 %.
    ("typed insurance at or below 80 % of the value", "400000", 7,
     ["6.75,30,0,0,0.5,316000", "6.5,30,1,0,0.5,320000", "6.5,30,0,0,0.5,320040"]),
]


def table():
    # One comparison per line; per offer the figures in OfferFigures' order.
    for name, value, horizon, texts in CASES:
        offers = [parse_offer(t, None) for t in texts]
        figs, base, cheapest, longest = compare(offers, dollars(value), horizon)
        print('    {"%s", %dLL, %d, %d, %d, %d, {' % (name, dollars(value), horizon, base, cheapest, longest))
        for o, f in zip(offers, figs):
            print("        {{Money(%d), Rate(%d), %d, Percent(%d), Money(%d), Percent(%d)}," % o)
            print("         {%d, %dLL, %dLL, %d, %d, %dLL, %dLL, %dLL, %dLL, %.12f, %dLL, %dLL, %dLL, %dLL, %dLL,"
                  % (f["n"], f["payment"], f["premium"], f["premiums"], f["last_premium"], f["points_cost"],
                     f["upfront"], f["financed"], f["apr"], f["apr_percent"], f["interest"], f["total_premiums"],
                     f["total"], f["finance"], f["tip"]))
            print("          %d, %dLL, %dLL, %dLL, %d, %dLL, %d}},"
                  % (f["h"], f["cost_h"], f["principal_h"], sum(f["cost"]), f["break_even"], f["paid_h"],
                     f["ahead_until"]))
        print("    }},")


# loan (dollars), rate (percent), years
PAYMENTS = [
    ("400000", "6.5", 30), ("427500", "3.875", 30), ("0.01", "0.0001", 1), ("999999999.99", "999.9999", 50),
    ("999999999.99", "-99.9999", 50), ("999999999.99", "0.0001", 1), ("1000.02", "0", 1), ("1000.06", "0", 1),
    ("123456789.01", "7.7777", 37), ("5", "-0.0001", 50), ("250000", "-1.5", 20),
    # Within 1e-11 cent or far less of a half cent (found from the continued
    # fraction of the payment per cent of loan): extended precision cannot tell.
    ("20000", "999.9999", 50), ("39493903.41", "-50", 30), ("436134764.02", "6.125", 1),
    ("455416660.18", "3.875", 15),
]


def payments():
    for loan, rate, years in PAYMENTS:
        print('    {%dLL, %dLL, %d, %dLL},' % (dollars(loan), scaled(rate, 4), years * 12,
                                              payment(dollars(loan), scaled(rate, 4), years * 12)))


def money(c, decimals=2):
    s = "%d" % abs(c)
    s = s.rjust(decimals + 1, "0")
    return ("-" if c < 0 else "") + (s[:-decimals] + "." + s[-decimals:] if decimals else s)


def csv(argv):
    value, horizon, loan, compounding = argv[0], int(argv[1]), None, "payment"
    texts = argv[2:]
    if texts and texts[0].startswith("--compounding="):
        compounding, texts = texts[0][14:], texts[1:]
    if texts and texts[0].startswith("--loan="):
        loan, texts = dollars(texts[0][7:]), texts[1:]
    offers = [parse_offer(t, loan) for t in texts]
    figs, base, _, _ = compare(offers, dollars(value), horizon, compounding)
    out = ["Offer,Loan,Rate,Years,Points,Fees,Payment,PMI,PMIPayments,APR,FinanceCharge,TotalOfPayments,TIP,"
           "CostAtHorizon,PrincipalAtHorizon,BreakEven,AmountFinanced,PaidAtHorizon,AheadUntil"]
    for k, (o, f) in enumerate(zip(offers, figs)):
        be = "" if k == base else ("never" if f["break_even"] < 0 else str(f["break_even"]))
        out.append(",".join([str(k + 1), money(o[0]), money(o[1], 4), str(o[2]), money(o[3], 3), money(o[4]),
                             money(f["payment"]), money(f["premium"]), str(f["premiums"]), money(f["apr"], 3),
                             money(f["finance"]), money(f["total"]), money(f["tip"], 3), money(f["cost_h"]),
                             money(f["principal_h"]), be, money(f["financed"]), money(f["paid_h"]),
                             str(f["ahead_until"]) if f["ahead_until"] else ""]))
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode())


def costs(argv):
    P, R, years, pts, fees, mi = parse_offer(argv[1], None)
    value, n = dollars(argv[0]), years * 12
    changes = {}
    for text in argv[2:]:
        k, rate, pay = text.split(":")
        changes[int(k)] = (scaled(rate, 4), int(pay))
    A = payment(P, R, n)
    M = round_half_away(Fraction(P * mi, 1200 * 1000))
    insured = M != 0 and P * 100 > value * 80
    cost, B, premiums, last = [round_half_away(Fraction(P * pts, 100 * 1000)) + fees], P, 0, 0
    for k in range(1, n + 1):
        if k in changes:
            R, A = changes[k]
        I = round_half_away(Fraction(B * R, 1200 * 10000))
        prem = M if (insured and k <= n // 2 and B * 100 > value * 78) else 0
        if prem:
            premiums, last = premiums + 1, k
        cost.append(cost[-1] + I + prem)
        if B + I <= A or k == n:
            break
        B = B - (A - I)
    print("\n".join(str(c) for c in cost))
    print(premiums, last)


if __name__ == "__main__":
    if sys.argv[1:2] == ["table"]:
        table()
    elif sys.argv[1:2] == ["payments"]:
        payments()
    elif sys.argv[1:2] == ["csv"]:
        csv(sys.argv[2:])
    elif sys.argv[1:2] == ["costs"]:
        costs(sys.argv[2:])
    else:
        sys.exit(__doc__)
