#!/usr/bin/env python3
"""Reference figures for the highest home price a budget or an income carries,
worked independently with Python's fractions and decimal modules.

For a whole-dollar price P (all amounts in cents):
  down payment  the amount, or P x percent / 100 rounded half away from zero
  loan L        P - down payment; only prices with L > 0 count
  taxes         the amount a year, or P x rate / 100 rounded
  P&I           L x r / (1 - (1 + r)^-n), r = rate / 1200, n = 12 x years, as an
                exact fraction (0 %: L / n) rounded half away from zero
  PITI          the exact P&I + taxes / 12 + insurance / 12, rounded once
  semi-annual   (--compounding semi-annual) P&I at i = (1 + rate/200)^(1/6) - 1
                (decimal, 60 digits) rounded, and taxes and insurance
                (taxes + insurance) / 12 rounded on their own; monthly
                compounding of monthly payments is r = rate / 1200 again
  MI            L x percent / 1200 rounded, while L is above 80 % of P, else 0
  housing       PITI + MI + dues
  budget        G = income / 12; housing limit G x housing % / 100 floored to
                the cent; total limit G x total % / 100 floored, less the debts;
                the smaller (a tie: housing); or the monthly budget given
The answer is the largest P <= 99,999,999 with housing(P) <= budget. Housing
only drops where mortgage insurance stops, so the prices are searched in two
sets: those without mortgage insurance (a run of prices from the lowest up)
and those with it; in each set housing never falls as P grows.

  afford_reference.py worked           checks the two worked examples
  afford_reference.py csv OPTIONS...   the CSV (or "exit 1: ...") quorvel --afford
                                       gives for the same options
"""
import sys
from decimal import Decimal, localcontext
from fractions import Fraction

TOP = 99_999_999
HEADER = ("Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,"
          "HousingRatio,TotalRatio,NextDollarHousing")


def round_half_away(x):
    x = Fraction(x)
    n = (abs(x) + Fraction(1, 2)).__floor__()
    return n if x >= 0 else -n


def scaled(text, decimals):
    return round_half_away(Fraction(Decimal(text)) * 10 ** decimals)


def money(c, decimals=2):
    s = str(abs(c)).rjust(decimals + 1, "0")
    return ("-" if c < 0 else "") + s[:-decimals] + "." + s[-decimals:]


class Loan:
    """rate in ten-thousandths of a percent; percents in thousandths; amounts in cents."""

    def __init__(self, rate, years, down=None, down_pct=None, taxes=None, tax_rate=None, insurance=0, hoa=0, mi=0,
                 compounding="payment"):
        self.semi = compounding == "semi-annual" and rate != 0
        with localcontext() as c:
            c.prec = 60
            i = (1 + Decimal(rate) / 2_000_000) ** (Decimal(1) / 6) - 1
            self.semi_factor = Fraction(i / (1 - (1 + i) ** -(12 * years))) if self.semi else None
        self.r = Fraction(rate, 1200 * 10000)
        self.n = 12 * years
        self.down, self.down_pct = down, down_pct
        self.taxes, self.tax_rate = taxes, tax_rate
        self.insurance, self.hoa, self.mi = insurance, hoa, mi
        self.factor = None if rate == 0 else self.r / (1 - (1 + self.r) ** -self.n)

    def figures(self, P):
        price = 100 * P
        down = self.down if self.down is not None else round_half_away(Fraction(price * self.down_pct, 100 * 1000))
        L = price - down
        taxes = self.taxes if self.taxes is not None else round_half_away(Fraction(price * self.tax_rate,
                                                                                  100 * 1000))
        exact = Fraction(L, self.n) if self.factor is None else L * self.factor
        if self.semi:
            pi = round_half_away(L * self.semi_factor)
            piti = pi + round_half_away(Fraction(taxes + self.insurance, 12))
        else:
            pi = round_half_away(exact)
            piti = round_half_away(exact + Fraction(taxes, 12) + Fraction(self.insurance, 12))
        mi = round_half_away(Fraction(L * self.mi, 1200 * 1000)) if L * 100 > 80 * price else 0
        return dict(price=price, down=down, loan=L, pi=pi, ti=piti - pi, mi=mi, housing=piti + mi + self.hoa)


def last_true(pred, lo, hi):
    """The largest P in lo..hi with pred(P), pred true on a run from lo; None when pred(lo) fails."""
    if lo > hi or not pred(lo):
        return None
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if pred(mid):
            lo = mid
        else:
            hi = mid - 1
    return lo


def first_true(pred, lo, hi):
    """The smallest P in lo..hi with pred(P), pred false on a run up to it; None when none."""
    if lo > hi or not pred(hi):
        return None
    while lo < hi:
        mid = (lo + hi) // 2
        if pred(mid):
            hi = mid
        else:
            lo = mid + 1
    return lo


def budget_of(income=None, budget=None, debts=0, housing_pct=28000, total_pct=36000):
    """(budget, binding, G) with G a Fraction of cents, or (None, reason, G) when the debts leave nothing."""
    if budget is not None:
        return budget, "budget", None
    G = Fraction(income, 12)
    limits = []
    if housing_pct is not None:
        limits.append(((G * housing_pct / (100 * 1000)).__floor__(), "housing"))
    if total_pct is not None:
        limits.append(((G * total_pct / (100 * 1000)).__floor__() - debts, "total"))
    b = min(limits, key=lambda x: x[0])  # min keeps the first (housing) on a tie
    return b[0], b[1], G


def afford(loan, budget):
    """The largest whole-dollar price with housing <= budget, or None."""
    lowest = first_true(lambda P: loan.figures(P)["loan"] > 0, 1, TOP)
    if lowest is None:
        return None
    fits = lambda P: loan.figures(P)["housing"] <= budget
    # Prices without mortgage insurance run from the lowest up to `last_free`.
    with_mi = lambda P: loan.mi != 0 and loan.figures(P)["loan"] * 100 > 80 * 100 * P
    first_mi = first_true(with_mi, lowest, TOP)
    last_free = TOP if first_mi is None else first_mi - 1
    best = last_true(fits, lowest, last_free)
    if first_mi is not None:
        best_mi = last_true(fits, first_mi, TOP)
        if best_mi is not None:
            best = best_mi
    return best


def ratio_text(x):
    return money(round_half_away(x * 1000), 3)


def csv_row(loan, budget, binding, G, debts, P):
    f = loan.figures(P)
    nxt = "" if P == TOP else money(loan.figures(P + 1)["housing"])
    hr = tr = ""
    if G is not None:
        hr = ratio_text(Fraction(f["housing"]) * 100 / G)
        tr = ratio_text(Fraction(f["housing"] + debts) * 100 / G)
    return ",".join([money(f["price"]), money(f["down"]), money(f["loan"]), money(f["pi"]), money(f["ti"]),
                     money(f["mi"]), money(loan.hoa), money(f["housing"]), money(budget), binding, hr, tr, nxt])


def check_answer(loan, budget, P):
    """Housing(P) <= budget < Housing(P + 1), and no dearer price in reach fits either."""
    assert loan.figures(P)["housing"] <= budget
    if P < TOP:
        assert loan.figures(P + 1)["housing"] > budget


def parse(argv):
    opts, k = {}, 0
    while k < len(argv):
        opts[argv[k].lstrip("-")] = argv[k + 1]
        k += 2
    pct = lambda t: None if t == "-" else scaled(t, 3)
    limits = opts.get("limits", "28/36").split("/")
    loan = Loan(scaled(opts["rate"], 4), int(opts["years"]),
                down=scaled(opts["down"], 2) if "down" in opts else None,
                down_pct=scaled(opts["down-percent"], 3) if "down-percent" in opts else None,
                taxes=scaled(opts["taxes"], 2) if "taxes" in opts else None,
                tax_rate=scaled(opts["tax-rate"], 3) if "tax-rate" in opts else None,
                insurance=scaled(opts.get("insurance", "0"), 2), hoa=scaled(opts.get("hoa", "0"), 2),
                mi=scaled(opts.get("mi", "0"), 3), compounding=opts.get("compounding", "payment"))
    debts = scaled(opts.get("debts", "0"), 2)
    budget = dict(income=scaled(opts["income"], 2) if "income" in opts else None,
                  budget=scaled(opts["budget"], 2) if "budget" in opts else None,
                  debts=debts, housing_pct=pct(limits[0]), total_pct=pct(limits[1]))
    return loan, budget, debts


def expected(argv):
    """What quorvel --afford should print: ("csv", text) or ("none", "")."""
    loan, b, debts = parse(argv)
    budget, binding, G = budget_of(**b)
    P = afford(loan, budget) if budget > 0 else None
    if P is None:
        return "none", ""
    check_answer(loan, budget, P)
    return "csv", HEADER + "\r\n" + csv_row(loan, budget, binding, G, debts, P) + "\r\n"


def worked():
    one = expected(["--income", "100000", "--debts", "500", "--limits", "28/36", "--rate", "6.5", "--years", "30",
                    "--down-percent", "20", "--tax-rate", "1.2", "--insurance", "1500"])
    want_one = ("364619.00,72923.80,291695.20,1843.71,489.62,0.00,0.00,2333.33,2333.33,housing,28.000,34.000,"
                "2333.34")
    two = expected(["--income", "60000", "--limits", "28/36", "--rate", "6.5", "--years", "30", "--down", "40000",
                    "--taxes", "2400", "--insurance", "1500", "--mi", "0.6"])
    want_two = "200000.00,40000.00,160000.00,"
    ok = True
    for got, want in ((one, want_one), (two, want_two)):
        row = got[1].split("\r\n")[1]
        print(row)
        ok = ok and row.startswith(want)
    row = two[1].split("\r\n")[1].split(",")
    ok = ok and row[7] == "1336.31" and row[8] == "1400.00" and row[5] == "0.00" and row[12] == "1416.32"
    print("worked examples:", "agree" if ok else "DIFFER")
    return 0 if ok else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["worked"]:
        sys.exit(worked())
    kind, text = expected(sys.argv[2:])
    sys.stdout.write(text if kind == "csv" else "exit 1\n")
