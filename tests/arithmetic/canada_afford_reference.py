#!/usr/bin/env python3
"""Reference figures for `quorvel --afford --canada`, worked from the Canadian
rules (docs: the help's Canadian page) with Python's decimal module alone.

For a whole-dollar price P (amounts in cents):
  down payment   the amount, or P x percent / 100 rounded half up to the cent
  minimum down   5 % of the first 500,000 and 10 % of the rest; from 1,500,000
                 up 20 % (such a price cannot be insured); never less than
                 5 % of the price, so a percent below 5 is refused at every
                 price (not met by a rounded cent on a tiny price)
  premium        below 20 % down, the loan before it x the rate of its
                 loan-to-value band (up to 85 %: 2.80, up to 90 %: 3.10, up to
                 95 %: 4.00; 0.20 more beyond 25 years), rounded; insured loans
                 run at most 30 years
  loan           P - down payment + premium
  payment        level monthly payment at i = (1 + j/2)^(1/6) - 1 (semi-annual
                 compounding), or j / 12, over 12 x years months, rounded
  qualifying     the same at the greater of j + 2 % and 5.25 %
  GDS costs      qualifying payment + (yearly taxes / 12 rounded) + heating +
                 (condo fees / 2 rounded)
  limits         income / 12 x 39 % floored to the cent (GDS); x 44 % floored,
                 less the debts (TDS); the smaller binds (a tie: GDS)
The answer is the largest P <= 99,999,999 that can be lent on with GDS costs
within the budget. What stops it is what keeps P + 1 from being lent on:
PriceCap (P + 1 is 1,500,000 or more with less than 20 % down), MinimumDown
(less than the minimum down payment), InsuredYears (insured, over more than 30
years); or, where P + 1 could be lent on but costs too much, GDS or TDS.

  canada_afford_reference.py worked         the published premium (500,000 at
                                            85.01-90 %: 15,500; 30 years: 16,500)
  canada_afford_reference.py csv OPTIONS... what quorvel --afford --canada prints
"""
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_FLOOR, getcontext

getcontext().prec = 60
TOP = 99_999_999
HEADER = ("Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,HousingRatio,TotalRatio,"
          "NextDollarHousing,QualifyingRate,QualifyingPayment,Premium")
BANDS = [(Decimal(65), Decimal("0.60")), (Decimal(75), Decimal("1.70")), (Decimal(80), Decimal("2.40")),
         (Decimal(85), Decimal("2.80")), (Decimal(90), Decimal("3.10")), (Decimal(95), Decimal("4.00"))]


def cents(x):
    """Dollars (a Decimal) rounded half up to a whole cent, as a Decimal of dollars."""
    return Decimal(x).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def text(x, places=2):
    return str(Decimal(x).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


def payment(loan, rate, years, compounding):
    n = 12 * years
    if rate == 0:
        return cents(loan / n)
    if compounding == "semi-annual":
        i = (1 + rate / 200) ** (Decimal(1) / 6) - 1
    else:
        i = rate / 1200
    return cents(loan * i / (1 - (1 + i) ** -n))


def minimum_down(P):
    if P >= 1_500_000:
        return Decimal(P) * Decimal("0.20")
    return Decimal(min(P, 500_000)) * Decimal("0.05") + Decimal(max(P - 500_000, 0)) * Decimal("0.10")


def premium_rate(base, P, years):
    ltv = base * 100 / P
    if ltv <= 80:
        return Decimal(0)
    for top, rate in BANDS:
        if ltv <= top or top == 95:
            return rate + (Decimal("0.20") if years > 25 else 0)


class Case:
    def __init__(self, o):
        d = lambda k, v="0": Decimal(o.get(k, v))
        self.income, self.debts = cents(d("income")), cents(d("debts"))
        limits = o.get("limits", "39/44").split("/")
        self.gds = None if limits[0] == "-" else Decimal(limits[0])
        self.tds = None if limits[1] == "-" else Decimal(limits[1])
        self.rate = Decimal(o["rate"]).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)
        self.years = int(o["years"])
        self.down = cents(d("down")) if "down" in o else None
        self.down_pct = Decimal(o["down-percent"]) if "down-percent" in o else None
        self.taxes = cents(d("taxes")) if "taxes" in o else None
        self.tax_rate = Decimal(o["tax-rate"]) if "tax-rate" in o else None
        self.heating, self.condo = cents(d("heating")), cents(d("condo-fees"))
        self.compounding = o.get("compounding", "semi-annual")
        self.qrate = max(self.rate + 2, Decimal("5.25"))

    def figures(self, P):
        down = self.down if self.down is not None else cents(P * self.down_pct / 100)
        base = P - down
        rate = premium_rate(base, P, self.years)
        premium = cents(base * rate / 100)
        refused = (down < minimum_down(P) or (self.down_pct is not None and self.down_pct < 5)
                   or (rate > 0 and (P >= 1_500_000 or self.years > 30)))
        loan = base + premium
        taxes = self.taxes if self.taxes is not None else cents(P * self.tax_rate / 100)
        monthly_taxes = cents(taxes / 12)
        q = payment(loan, self.qrate, self.years, self.compounding)
        gds = q + monthly_taxes + self.heating + cents(self.condo / 2)
        return dict(down=down, base=base, premium=premium, loan=loan, refused=refused, q=q, taxes=monthly_taxes,
                    pay=payment(loan, self.rate, self.years, self.compounding), gds=gds)

    def budget(self):
        g = self.income / 12
        floor = lambda x: x.quantize(Decimal("0.01"), rounding=ROUND_FLOOR)
        limits = []
        if self.gds is not None:
            limits.append((floor(g * self.gds / 100), "GDS"))
        if self.tds is not None:
            limits.append((floor(g * self.tds / 100) - self.debts, "TDS"))
        return min(limits, key=lambda x: x[0])

    def fits(self, P, budget):
        f = self.figures(P)
        return f["base"] > 0 and not f["refused"] and f["gds"] <= budget


def answer(case):
    budget, binding = case.budget()
    if budget <= 0 or case.heating + cents(case.condo / 2) >= budget:
        return None
    lo = 1
    while case.figures(lo)["base"] <= 0:
        lo += 1
        if lo > TOP:
            return None
    if not case.fits(lo, budget):
        return None
    hi = TOP
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if case.fits(mid, budget):
            lo = mid
        else:
            hi = mid - 1
    # The answer fits and the next dollar does not.
    assert case.fits(lo, budget) and (lo == TOP or not case.fits(lo + 1, budget))
    return lo, budget, stopped_by(case, lo + 1) if lo < TOP else binding


def stopped_by(case, P):
    """Why the price P, one dollar above the answer, cannot be lent on; GDS or TDS where it could."""
    f = case.figures(P)
    if not f["refused"]:
        return case.budget()[1]
    if P >= 1_500_000 and f["down"] < Decimal(P) * Decimal("0.20"):
        return "PriceCap"
    if f["down"] < minimum_down(P):
        return "MinimumDown"
    return "InsuredYears"


def ratio(x, income):
    return text(x * 12 * 100 / income, 3)


def expected(argv):
    o, k = {}, 0
    while k < len(argv):
        o[argv[k].lstrip("-")] = argv[k + 1]
        k += 2
    case = Case(o)
    found = answer(case)
    if found is None:
        return "none", ""
    P, budget, binding = found
    f = case.figures(P)
    nxt = ""
    if P < TOP and not case.figures(P + 1)["refused"]:
        nxt = text(case.figures(P + 1)["gds"])
    row = [text(P), text(f["down"]), text(f["loan"]), text(f["pay"]), text(f["taxes"] + case.heating), "0.00",
           text(cents(case.condo / 2)), text(f["gds"]), text(budget), binding, ratio(f["gds"], case.income),
           ratio(f["gds"] + case.debts, case.income), nxt, text(case.qrate, 4), text(f["q"]), text(f["premium"])]
    return "csv", HEADER + "\r\n" + ",".join(row) + "\r\n"


def worked():
    # A loan of 500,000 just above 85 % of the price: 588,235 with 88,235 down.
    case = Case({"income": "1", "rate": "5", "years": "25", "down": "88235", "taxes": "0"})
    at25 = case.figures(588_235)["premium"]
    case.years = 30
    at30 = case.figures(588_235)["premium"]
    print("premium on 500,000 at 85.01-90 %%: %s (25 years), %s (30 years)" % (at25, at30))
    return 0 if (at25, at30) == (Decimal("15500.00"), Decimal("16500.00")) else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["worked"]:
        sys.exit(worked())
    kind, out = expected(sys.argv[2:])
    sys.stdout.write(out if kind == "csv" else "exit 1\n")
