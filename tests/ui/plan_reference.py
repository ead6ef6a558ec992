#!/usr/bin/env python3
"""The figures the plan tests expect, from the rules in loan-programs.md (not from our code).

A conventional loan's premium: loan x annual rate / 12, to the cent, half away from zero.
The worksheet's P&I: the level payment L r / (1 - (1 + r)^-n), r = R / 1200, to the cent.
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50
cent = lambda x: x.quantize(D("0.01"), rounding=ROUND_HALF_UP)


def payment(loan, rate, years):
    r = D(rate) / 1200
    n = years * 12
    return cent(D(loan) * r / (1 - (1 + r) ** -n))


def case(price, down, rate, years, taxes, insurance, mi, dues):
    loan = D(price) - D(down)
    pi = payment(loan, rate, years)
    piti = cent(pi + D(taxes) / 12 + D(insurance) / 12)
    premium = cent(loan * D(mi) / 100 / 12)
    print(f"loan {loan} {loan / D(price) * 100:.1f} % P&I {pi} PITI {piti} premium {premium} dues {dues} "
          f"whole {piti + premium + D(dues)}")


# The worksheet of the plan tests: 300,000 with 30,000 down at 6.5 % over 30 years, taxes 3,600, insurance 1,200.
case(300000, 30000, "6.5", 30, 3600, 1200, "0.5", 75)
# The rules' worked example: 380,000 of 400,000 at 6.75 % over 30 years, PMI 0.46 %, taxes 4,800 and insurance 1,200, dues 75.
case(400000, 20000, "6.75", 30, 4800, 1200, "0.46", 75)
