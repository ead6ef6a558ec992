#!/usr/bin/env python3
"""Two windows of the real program on one shared settings file, as two starts
by one user (or two users logged in at once) have them: each types into its
worksheet or not, and both close (the session's end, SIGTERM, saves as a
close does), in both orders. Nothing either changed is lost; where both
changed the same value, the later close wins; the loan and payments saved are
those of the inputs saved.

Run through with-xvfb.sh (DISPLAY set, openbox managing); needs xdotool.

    two_windows_test.py <quorvel>
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from decimal import ROUND_HALF_UP, Decimal, getcontext

from program_checks import check, finish
from x11_windows import settings_file

QUORVEL = os.path.abspath(sys.argv[1])
KEYS_READ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "keys_read.py")
WORKSHEET = (b"[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=100000\nDownPayment=20000\nInterestRate=6\n"
             b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\n")

if not shutil.which("xdotool") or "DISPLAY" not in os.environ:
    print("SKIP: needs xdotool and a display (run through with-xvfb.sh)")
    sys.exit(77)

def value(ini, key):
    with open(ini) as f:
        for line in f:
            name, _, text = line.strip().partition("=")
            if name.lower() == key.lower():
                return text
    return None


class Window:
    def __init__(self, work, appdata):
        self.env = env = dict(os.environ, HOME=work, QUORVEL_COMMON_APPDATA=appdata, LC_ALL="C.UTF-8",
                              QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([QUORVEL], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, cwd=work)
        self.id = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not self.id:
            found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                    "--name", "^Quorvel, "], capture_output=True, text=True).stdout.split()
            self.id = found[0] if found else None
            time.sleep(0.05)

    def type(self, keys):
        """Types into the window: words are typed, names in <> are keys."""
        if not keys:
            return
        # The window that has just come up has the focus; make sure of it.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            subprocess.run(["xdotool", "windowactivate", "--sync", self.id], capture_output=True)
            subprocess.run(["xdotool", "windowfocus", "--sync", self.id], capture_output=True)
            if subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip() == self.id:
                break
            time.sleep(0.1)
        for key in keys:
            command = ["xdotool", "key", key[1:-1]] if key.startswith("<") else ["xdotool", "type", key]
            subprocess.run(["/usr/bin/python3", KEYS_READ, self.id] + command, check=True)

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=10)


# The price field has the focus, its text selected, when a window opens.
NOTHING = []
PRICE_250 = ["250000", "<Tab>"]
PRICE_300 = ["300000", "<Tab>"]
DOWN_30 = ["<Tab>", "30000", "<Tab>"]  # the price left as it is

CASES = [
    # what A types, what B types, who closes first, the price and down payment then in the file
    (PRICE_250, NOTHING, "A", "250000", "20000"),
    (PRICE_250, NOTHING, "B", "250000", "20000"),
    (NOTHING, PRICE_250, "B", "250000", "20000"),
    (PRICE_250, PRICE_300, "A", "300000", "20000"),
    (PRICE_250, PRICE_300, "B", "250000", "20000"),
    (PRICE_250, DOWN_30, "A", "250000", "30000"),
    (PRICE_250, DOWN_30, "B", "250000", "30000"),
]


def two_windows(what, worksheet, a_keys, b_keys, first, inspect):
    """A and B open on `worksheet`, A types, then B opens and types; both
    close, `first` first; `inspect(ini, env)` then looks at the file."""
    work = tempfile.mkdtemp(prefix="two-windows-")
    try:
        appdata, ini = settings_file(work, worksheet)
        # B reads the file while A's change is not yet saved.
        a = Window(work, appdata)
        if a.id:
            a.type(a_keys)
        b = Window(work, appdata)
        if not (a.id and b.id):
            check(False, "%s: both windows came up" % what)
            for w in (a, b):
                w.process.kill()
            return
        b.type(b_keys)
        order = (a, b) if first == "A" else (b, a)
        statuses = [w.close() for w in order]
        check(statuses == [0, 0], "%s: both saved (%s)" % (what, statuses))
        inspect(ini, a.env)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def described(a_keys, b_keys, first):
    return "A types %s, B types %s, %s closes first" % (" ".join(a_keys) or "nothing",
                                                        " ".join(b_keys) or "nothing", first)


for a_keys, b_keys, first, price, down in CASES:
    what = described(a_keys, b_keys, first)

    def inspect(ini, env):
        check(value(ini, "SalesPrice") == price, "%s: SalesPrice=%s (%s)" % (what, price, value(ini, "SalesPrice")))
        check(value(ini, "DownPayment") == down, "%s: DownPayment=%s (%s)" % (what, down, value(ini, "DownPayment")))

    two_windows(what, WORKSHEET, a_keys, b_keys, first, inspect)


# The loan, P&I and PITI saved are those of the inputs the file holds after
# both saves, whichever window worked them out: the jobs that read the saved
# worksheet then answer for what the file says.
getcontext().prec = 40
CENT = Decimal("0.01")


def monthly_payment(loan, rate, years):
    """Principal and interest of a level monthly payment: L r / (1 - (1 + r)^-n), r = rate / 1200."""
    r = Decimal(rate) / 1200
    return Decimal(loan) * r / (1 - (1 + r) ** -(years * 12))


def near(text, exact):
    """A saved real (15 significant digits) is the exact figure."""
    try:
        return abs(Decimal(text) - exact) < Decimal("1e-9")
    except (TypeError, ArithmeticError):
        return False


SOLD_AT_350 = (b"[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=350000\nDownpayment=70000\nInterestRate=6\n"
               b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\n")
PRICE_400 = ["400000", "<Tab>"]
RATE_7 = ["<Tab>", "<Tab>", "7", "<Tab>"]  # price and down payment left as they are
TAXES_1200 = ["<Tab>", "<Tab>", "<Tab>", "<Tab>", "1200", "<Tab>"]  # past the rate and the 30-year button

MERGED = [
    # what A types, what B types, who closes first; the saved inputs then: loan, rate, years, taxes, insurance
    (PRICE_400, RATE_7, "A", (330000, 7, 30, 500, 500)),
    (PRICE_400, RATE_7, "B", (330000, 7, 30, 500, 500)),
    (PRICE_400, TAXES_1200, "A", (330000, 6, 30, 1200, 500)),
]

for a_keys, b_keys, first, (loan, rate, years, taxes, insurance) in MERGED:
    what = described(a_keys, b_keys, first)
    pi = monthly_payment(loan, rate, years)
    piti = pi + Decimal(taxes) / 12 + Decimal(insurance) / 12

    def inspect(ini, env):
        saved = {key: value(ini, key) for key in ("ActualLoan", "InterestRate", "AnnualTaxes", "MonthlyPI",
                                                  "MonthlyPITI")}
        check(saved["ActualLoan"] == str(loan) and saved["InterestRate"] == str(rate)
              and saved["AnnualTaxes"] == str(taxes), "%s: the merged inputs saved (%s)" % (what, saved))
        check(near(saved["MonthlyPI"], pi), "%s: MonthlyPI is %s's (%s)" % (what, pi, saved["MonthlyPI"]))
        check(near(saved["MonthlyPITI"], piti), "%s: MonthlyPITI is %s's (%s)" % (what, piti, saved["MonthlyPITI"]))
        job = subprocess.run([QUORVEL, "--schedule"], env=env, capture_output=True, text=True, timeout=60)
        given = subprocess.run([QUORVEL, "--schedule", "--loan", str(loan), "--rate", str(rate),
                                "--years", str(years)], env=env, capture_output=True, text=True, timeout=60)
        first_row = job.stdout.splitlines()[1:2]
        payment = pi.quantize(CENT, ROUND_HALF_UP)
        check(job.returncode == 0 and first_row and first_row[0].split(",")[2] == str(payment),
              "%s: --schedule pays %s a month (%s)" % (what, payment, first_row))
        check(job.stdout == given.stdout and given.returncode == 0,
              "%s: --schedule is the schedule of %s at %s %% over %s years" % (what, loan, rate, years))

    two_windows(what, SOLD_AT_350, a_keys, b_keys, first, inspect)

finish()
