#!/usr/bin/env python3
"""Reference figures of the loan programs' costs, worked from the rules in
loan-programs.md with exact fractions (money half away from zero to the cent).

    python3 program_reference.py          prints the C++ table of tst_loanprogram.cpp
"""
from fractions import Fraction as F


def cent(x):
    """x (a count of cents, any fraction) rounded half away from zero."""
    x = F(x)
    sign = -1 if x < 0 else 1
    x = abs(x)
    n = x.numerator // x.denominator
    if x - n >= F(1, 2):
        n += 1
    return sign * n


def level_payment(loan, rate, n):
    r = F(rate) / 1200
    if r == 0:
        return cent(F(loan, n))
    return cent(loan * r / (1 - (1 + r) ** -n))


def balances_before(loan, rate, n, payment):
    """The ordinary schedule: interest cent(B x R / 1200) with each payment."""
    out, b = [], loan
    for _ in range(n):
        out.append(b)
        b = max(0, b + cent(b * F(rate) / 1200) - payment)
    return out


def hud_balances(loan, rate, n, payment):
    out, b = [], loan
    for _ in range(n):
        out.append(b)
        b = max(0, b + cent(F(cent(b * F(rate))) / 1200) - payment)
    return out


def yearly(balances, annual_rate, paid, financed=None):
    prem = [0] * len(balances)
    for start in range(0, min(len(balances), paid), 12):
        year = balances[start:start + 12]
        annual = cent(F(sum(year), 12) * annual_rate / 100)
        if financed is not None:
            annual = cent(F(annual) / (1 + financed / 100))
        monthly = cent(F(annual, 12))
        for m in range(start, min(start + 12, paid)):
            prem[m] = monthly
    return prem


def fha_annual(base, value, n):
    ltv = F(base, value) * 100
    high = base > 72620000
    if n > 180:
        add = F(2, 10) if high else 0
        if ltv <= 90:
            return F(5, 10) + add, 132
        return (F(5, 10) if ltv <= 95 else F(55, 100)) + add, n
    if not high:
        return (F(15, 100), 132) if ltv <= 90 else (F(4, 10), n)
    if ltv <= 78:
        return F(15, 100), 132
    if ltv <= 90:
        return F(4, 10), 132
    return F(65, 100), n


def va_fee(base, value, subsequent):
    down = F(value - base, value) * 100
    if down >= 10:
        return F(125, 100)
    if down >= 5:
        return F(15, 10)
    return F(33, 10) if subsequent else F(215, 100)


def program_loan(program, base, value, rate, years, mi=F(0)):
    """The fee, the loan with it, its payment and the premium of each payment."""
    n = years * 12
    up = {"conventional": F(0), "va-exempt": F(0), "fha": F(175, 100), "usda": F(1)}.get(program)
    if up is None:
        up = va_fee(base, value, program == "va-subsequent")
    fee = cent(base * up / 100)
    loan = base + fee
    pay = level_payment(loan, rate, n)
    prem = [0] * n
    cancel = auto = 0
    if program == "conventional" and mi:
        bal = balances_before(loan, rate, n, pay)[1:] + [0]  # after each payment
        after = [max(0, b) for b in bal]
        cancel = next(m + 1 for m, b in enumerate(after) if b * 100 <= value * 80)
        auto = next(m + 1 for m, b in enumerate(after) if b * 100 <= value * 78)
        p = cent(loan * mi / 1200)
        # Charged only above 80 % of the value: a loan at or below it pays none.
        last = 0 if loan * 100 <= value * 80 else min(auto, n // 2)
        for m in range(last):
            prem[m] = p
    elif program == "fha":
        r, paid = fha_annual(base, value, n)
        prem = yearly(hud_balances(loan, rate, n, pay), r, paid, F(175, 100))
    elif program == "usda":
        prem = yearly(balances_before(loan, rate, n, pay), F(35, 100), n)
    return fee, loan, pay, prem, cancel, auto


def costs(program, base, value, rate, years, mi=F(0)):
    n = years * 12
    fee, loan, pay, prem, cancel, auto = program_loan(program, base, value, rate, years, mi)
    last = max((m + 1 for m, p in enumerate(prem) if p), default=0)
    return dict(fee=fee, loan=loan, payment=pay, first=prem[0], p13=prem[12] if n > 12 else 0,
                p132=prem[131] if n > 131 else 0, p133=prem[132] if n > 132 else 0,
                last=last, cancel=cancel, auto=auto, total=sum(prem))


# program, base loan, value (cents), rate (percent), years, PMI rate (percent)
CASES = [
    ("conventional", 38000000, 40000000, F(675, 100), 30, F(46, 100)),  # the worked example
    ("conventional", 45000000, 50000000, F(7), 15, F(30, 100)),
    ("conventional", 29700000, 30000000, F(12), 30, F(55, 100)),          # the middle of the term ends it
    ("conventional", 35461120, 44326400, F(675, 100), 30, F(46, 100)),  # exactly 80 %: none
    ("conventional", 35461121, 44326400, F(675, 100), 30, F(46, 100)),  # a cent above 80 %
    ("fha", 28950000, 30000000, F(65, 10), 30, 0),                       # 96.5 %: 0.55 % for the term
    ("fha", 26000000, 30000000, F(6), 30, 0),                            # <= 90 %: 0.50 % for 11 years
    ("fha", 80000000, 90000000, F(55, 10), 15, 0),                       # high balance, 15 years
    ("va", 40000000, 40000000, F(6), 30, 0),
    ("va-subsequent", 38800000, 40000000, F(6), 30, 0),
    ("va", 37000000, 40000000, F(6), 30, 0),
    ("va-exempt", 40000000, 40000000, F(6), 30, 0),
    ("usda", 25000000, 25000000, F(625, 100), 30, 0),
]

KEYS = {"conventional": "Conventional", "fha": "Fha", "va": "Va", "va-subsequent": "VaSubsequent",
        "va-exempt": "VaExempt", "usda": "Usda"}


def units(x, scale):
    return int(x * scale)


if __name__ == "__main__":
    for program, base, value, rate, years, mi in CASES:
        c = costs(program, base, value, rate, years, mi)
        print(f"    {{LoanProgram::{KEYS[program]}, {base}LL, {value}LL, {units(rate, 10000)}, {years}, "
              f"{units(mi, 1000)}, {c['fee']}LL, {c['loan']}LL, {c['payment']}LL, {c['first']}LL, {c['p13']}LL, "
              f"{c['p132']}LL, {c['p133']}LL, {c['last']}, {c['cancel']}, {c['auto']}, {c['total']}LL}},")
