#!/usr/bin/env python3
"""Two windows of the real program on one shared settings file, as two starts
by one user (or two users logged in at once) have them: each types into its
worksheet or not, and both close (the session's end, SIGTERM, saves as a
close does), in both orders. Nothing either changed is lost; where both
changed the same value, the later close wins.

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

from program_checks import check, finish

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
        env = dict(os.environ, HOME=work, QUORVEL_COMMON_APPDATA=appdata, LC_ALL="C.UTF-8",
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

for a_keys, b_keys, first, price, down in CASES:
    what = "A types %s, B types %s, %s closes first" % (" ".join(a_keys) or "nothing",
                                                        " ".join(b_keys) or "nothing", first)
    work = tempfile.mkdtemp(prefix="two-windows-")
    try:
        appdata = os.path.join(work, "appdata")
        folder = os.path.join(appdata, "Ostrival Software", "Quorvel")
        os.makedirs(folder)
        ini = os.path.join(folder, "quorvel.ini")
        with open(ini, "wb") as f:
            f.write(WORKSHEET)
        # B reads the file while A's change is not yet saved.
        a = Window(work, appdata)
        if a.id:
            a.type(a_keys)
        b = Window(work, appdata)
        if not (a.id and b.id):
            check(False, "%s: both windows came up" % what)
            for w in (a, b):
                w.process.kill()
            continue
        b.type(b_keys)
        order = (a, b) if first == "A" else (b, a)
        statuses = [w.close() for w in order]
        check(statuses == [0, 0], "%s: both saved (%s)" % (what, statuses))
        check(value(ini, "SalesPrice") == price, "%s: SalesPrice=%s (%s)" % (what, price, value(ini, "SalesPrice")))
        check(value(ini, "DownPayment") == down, "%s: DownPayment=%s (%s)" % (what, down, value(ini, "DownPayment")))
    finally:
        shutil.rmtree(work, ignore_errors=True)

finish()
