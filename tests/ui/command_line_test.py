#!/usr/bin/env python3
"""Runs the built program's command line as a user would: no display, a settings
folder of its own. The expected CSV comes from tests/arithmetic/schedule_reference.py.

usage: command_line_test.py QUORVEL_BINARY FAULT_SHIM
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
from cli_world import CommandLineWorld, check, finish  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "arithmetic"))
import schedule_reference  # noqa: E402

QUORVEL = sys.argv[1]
FAULT_SHIM = sys.argv[2]


def reference_csv(*args):
    out = subprocess.run([sys.executable, os.path.join(HERE, "..", "arithmetic", "schedule_reference.py"),
                          "csv", *args], capture_output=True, check=True)
    return out.stdout


WORKSHEET = (b"[LastValues]\nSalesPrice=100000\nDownpayment=20000\nActualLoan=1\nInterestRate=6\n"
             b"term=30\nAnnualTaxes=500\nAnnualInsurance=500\nMonthlyPI=0\nMonthlyPITI=0\n"
             b"[GeneralValues]\nRun=1\n")

with tempfile.TemporaryDirectory() as appdata:
    world = CommandLineWorld(QUORVEL, appdata)
    folder, ini, env = world.folder, world.ini, world.env
    run, write_settings, unchanged = world.run, world.write_settings, world.unchanged

    r = run("--version")
    # The name and version, then the copyright line GNU's standards ask for (as the About box has it).
    check((r.returncode, r.stdout, r.stderr) == (0, b"Quorvel 4.0\nCopyright (C) 2007 Ostrival Software\n", b""),
          "--version prints Quorvel 4.0 and its copyright line")
    r = run("--help")
    check(r.returncode == 0 and b"--schedule" in r.stdout and b"--lump <AMOUNT@MONTH>" in r.stdout, "--help")
    help_lines = r.stdout.decode().splitlines()
    check(help_lines[0] == "Usage: quorvel [options]", "--help names the program, not its path: %r" % help_lines[0])
    check(all(len(line) <= 80 for line in help_lines), "--help fits 80 columns")
    check("Exit status:" in help_lines and any(line.split()[:1] == ["2"] for line in help_lines)
          and any(line.startswith("Report bugs to: ") for line in help_lines), "--help: exit statuses, bug reports")
    r_all = run("--help-all")
    check(r_all.returncode == 0 and r_all.stdout != r.stdout and b"-platform <NAME>" in r_all.stdout
          and all(len(line) <= 80 for line in r_all.stdout.decode().splitlines()), "--help-all lists Qt's options")

    # The saved worksheet: 100,000 less 20,000 at 6 % for 30 years.
    write_settings(WORKSHEET)
    r = run("--schedule", "--start", "2027-01")
    check(r.returncode == 0 and r.stderr == b"", "saved worksheet: exit 0, quiet")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"), "saved worksheet: the reference CSV")
    unchanged(WORKSHEET, "--schedule")

    # Extras given on the command line.
    extras = ["--extra", "100", "--extra-from", "13", "--lump", "5000.00@60"]
    r = run("--schedule", "--start", "2031-07", *extras)
    check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", *extras),
          "extras on the command line: the reference CSV")

    # Extras saved by the window; options replace them one by one.
    saved = WORKSHEET + b"[Schedule]\nExtraMonthly=100.00\nExtraFrom=13\nLump=5000.00\nLumpMonth=60\n"
    write_settings(saved)
    r = run("--schedule", "--start", "2031-07")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", *extras), "saved extras are used")
    r = run("--schedule", "--start", "2031-07", "--extra", "0")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2031-07", "--lump", "5000@60"),
          "--extra 0 replaces the saved monthly extra")
    unchanged(saved, "--schedule with saved extras")

    # Saved extras that do not read take their defaults, as in the window, and
    # each one the job uses is named on standard error; one an option replaces is not.
    content = WORKSHEET + b"[Schedule]\nExtraMonthly=lots\nExtraFrom=13\nLump=-5\nLumpMonth=60\n"
    write_settings(content)
    r = run("--schedule", "--start", "2027-01")
    lines = r.stderr.decode().splitlines()
    check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01")
          and len(lines) == 2 and all(line.startswith("quorvel: ") for line in lines)
          and "ExtraMonthly" in lines[0] and "Lump" in lines[1],
          "unreadable saved extras: defaults, each named (status %r, stderr %r)" % (r.returncode, r.stderr))
    r = run("--schedule", "--start", "2027-01", "--extra", "0", "--lump", "0@1")
    check(r.returncode == 0 and r.stderr == b"", "extras given: the saved ones not warned about (stderr %r)" % r.stderr)
    unchanged(content, "--schedule with unreadable saved extras")

    # A lump sum without a valid month is paid in no month, whatever the window shows.
    for lump_month in (b"", b"LumpMonth=0\n", b"LumpMonth=361\n"):
        content = WORKSHEET + b"[Schedule]\nLump=5000.00\n" + lump_month
        write_settings(content)
        r = run("--schedule", "--start", "2027-01")
        check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"),
              "a lump sum with %r: no extra paid" % lump_month)
        unchanged(content, "lump sum with %r" % lump_month)

    # A rate saved by a session with another decimal separator reads as saved,
    # whatever separator the current regional settings use.
    for lc_all, rate in (("C.UTF-8", "6,875"), ("de_DE.UTF-8", "6.875"), ("de_DE.UTF-8", "6\u066b875"),
                         ("ar_EG.UTF-8", "6,875"), ("ja_JP.UTF-8", "6\u066b875"), ("en_US.UTF-8", "6,875")):
        write_settings(WORKSHEET.replace(b"InterestRate=6", b"InterestRate=" + rate.encode()))
        r = run("--schedule", "--start", "2027-01", extra_env={"LC_ALL": lc_all})
        check(r.returncode == 0 and r.stderr == b""
              and r.stdout == reference_csv("80000", "6.875", "30", "--start", "2027-01"),
              "InterestRate=%s under %s: 6.875 (status %r, stderr %r)" % (rate, lc_all, r.returncode, r.stderr))

    # A stored value that reads under no regional settings takes its default,
    # as in the window, and is named on standard error.
    for lc_all, rate in (("C.UTF-8", b"6,5,0"), ("de_DE.UTF-8", b"6.500,0"), ("C.UTF-8", b"6\xd9\xac5")):
        write_settings(WORKSHEET.replace(b"InterestRate=6", b"InterestRate=" + rate))
        r = run("--schedule", "--start", "2027-01", extra_env={"LC_ALL": lc_all})
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01")
              and len(lines) == 1 and lines[0].startswith("quorvel: ") and "InterestRate" in lines[0],
              "InterestRate=%r under %s: the default 6, named (status %r, stderr %r)"
              % (rate, lc_all, r.returncode, r.stderr))

    # An amount grouped as the current regional settings group thousands is no
    # other locale's decimal: it takes its default (100,000) and is named.
    for lc_all, price in (("en_US.UTF-8", b"350,000"), ("de_DE.UTF-8", b"350.000")):
        write_settings(WORKSHEET.replace(b"SalesPrice=100000", b"SalesPrice=" + price))
        r = run("--schedule", "--start", "2027-01", extra_env={"LC_ALL": lc_all})
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01")
              and len(lines) == 1 and "SalesPrice" in lines[0],
              "SalesPrice=%r under %s: the default 100,000, named (status %r, stderr %r)"
              % (price, lc_all, r.returncode, r.stderr))

    # A saved value the job does not use is not warned about: with --rate given
    # the saved rate is never read as a rate.
    write_settings(WORKSHEET.replace(b"InterestRate=6", b"InterestRate=6,5"))
    r = run("--schedule", "--start", "2027-01", "--rate", "6")
    check(r.returncode == 0 and r.stderr == b"" and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"),
          "--rate given: the saved rate not warned about (stderr %r)" % r.stderr)

    # A term the window has no button for is shown as 30 years.
    write_settings(WORKSHEET.replace(b"term=30", b"term=25"))
    r = run("--schedule", "--start", "2027-01")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"), "odd saved term: 30 years")

    # Given loan, rate and term: rounded as the fields would show them.
    r = run("--schedule", "--start", "2027-01", "--loan", "427499.996", "--rate", "3.87504", "--years", "30")
    check(r.returncode == 0 and r.stdout == reference_csv("427500", "3.875", "30", "--start", "2027-01"),
          "--loan/--rate/--years: the reference CSV")
    r = run("--schedule", "--start", "2027-01", "--loan", "12345.67", "--rate", "0", "--years", "15",
            "--extra", "1000", "--extra-from", "2")
    check(r.stdout == reference_csv("12345.67", "0", "15", "--start", "2027-01", "--extra", "1000",
                                    "--extra-from", "2"), "0 % with an extra that pays off early")

    # The latest start whose last payment still has a four-digit year.
    r = run("--schedule", "--start", "9970-01", "--loan", "80000", "--rate", "6", "--years", "30")
    check(r.returncode == 0 and r.stdout.split(b"\r\n")[-2].startswith(b"360,9999-12,"), "last month 9999-12")

    # Without --start the first payment is next month.
    r = run("--schedule")
    import datetime
    today = datetime.date.today()
    nxt = "%04d-%02d" % (today.year + today.month // 12, today.month % 12 + 1)
    check(r.stdout.split(b"\r\n")[1].startswith(b"1," + nxt.encode() + b","), "default start: next month")

    # Other frequencies and compoundings against the reference, for a 30-year
    # US loan and a 25-year Canadian one, and at the edges.
    frequencies = ["monthly", "twice-monthly", "biweekly", "biweekly-accelerated", "weekly", "weekly-accelerated"]
    compoundings = ["payment", "semi-annual", "monthly"]
    table = [("427500", "3.875", "30", "2027-01-15", f, c) for f in frequencies for c in compoundings]
    table += [("400000", "5", "25", "2027-01-01", f, c) for f in frequencies for c in compoundings]
    table += [("100000", "0", "30", "2027-03-16", f, "semi-annual") for f in ("weekly", "twice-monthly")]
    table += [("250000", "6.5", y, "2026-12-31", "weekly", c) for y in ("1", "50") for c in ("payment", "monthly")]
    for loan, rate, years, start, frequency, compounding in table:
        args = [loan, rate, years, "--start", start, "--frequency", frequency, "--compounding", compounding]
        r = run("--schedule", "--loan", loan, "--rate", rate, "--years", years, "--start", start,
                "--frequency", frequency, "--compounding", compounding)
        check(r.returncode == 0 and r.stdout == reference_csv(*args),
              "%s at %s %% %s years %s %s: the reference CSV (status %d, %r)"
              % (loan, rate, years, frequency, compounding, r.returncode, r.stderr))
    # 100,000 at 0 % over 50 years: 166.67 a month, 38.46 a week (12 x 166.67 / 52
    # = 38.4623), so the 2,600th payment, 49 years and 51 weeks on, clears the rest.
    r = run("--schedule", "--loan", "100000", "--rate", "0", "--years", "50", "--frequency", "weekly",
            "--start", "2027-01-04")
    lines = r.stdout.split(b"\r\n")
    check(len(lines) == 2602 and lines[0].startswith(b"Number,Date,") and lines[1].startswith(b"1,2027-01-04,38.46,")
          and lines[-2] == b"2600,2076-10-26,42.46,42.46,0.00,0.00,0.00", "50 years weekly: 2,600 rows")
    # A monthly --start given as a day keeps its day.
    r = run("--schedule", "--start", "2027-01-20")
    check(r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01-20")
          and r.stdout.split(b"\r\n")[2].startswith(b"2,2027-02-20,"), "--start as a day, monthly")

    # Extras with each payment, a lump sum, and paid off by a day or a month.
    canada = ["--loan", "400000", "--rate", "5", "--years", "25", "--compounding", "semi-annual",
              "--start", "2027-01-01", "--frequency", "biweekly-accelerated"]
    ref = ["400000", "5", "25"] + canada[6:]
    for extra in (["--extra", "25", "--extra-from", "27", "--lump", "10000@53"],
                  ["--payoff-by", "2048-05-22"],   # already met: no extra
                  ["--payoff-by", "2048-05-21"],   # one payment sooner
                  ["--payoff-by", "2040-06"],      # a far one, by a month
                  ["--payoff-by", "2031-01-01", "--extra-from", "3"]):
        r = run("--schedule", *canada, *extra)
        check(r.returncode == 0 and r.stdout == reference_csv(*ref, *extra),
              "Canadian loan every two weeks %s: the reference CSV (%r)" % (extra, r.stderr))
    r = run("--schedule", *canada, "--payoff-by", "2048-05-22")
    last = r.stdout.split(b"\r\n")[-2].split(b",")
    check(last[:3] == [b"559", b"2048-05-22", b"505.94"], "the worked example's last payment: %r" % last)
    r = run("--schedule", *canada, "--payoff-by", "2048-05-21")
    check(r.stdout.split(b"\r\n")[1].split(b",")[5] == b"0.51", "one payment sooner: 0.51 with each payment")
    for target in ("2026-12-31", "2026-12"):
        r = run("--schedule", *canada, "--payoff-by", target)
        check(r.returncode == 2 and r.stdout == b"" and len(r.stderr.splitlines()) == 1,
              "--payoff-by %s before the first payment: exit 2, one line: %r" % (target, r.stderr))

    # Qt's window options are taken beside --schedule.
    r = run("-platform", "offscreen", "--schedule", "--start", "2027-01")
    check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"),
          "-platform NAME with --schedule: status %d, stderr %r" % (r.returncode, r.stderr))

    # A usage error: one line saying what is wrong, one pointing to --help, exit
    # status 2, nothing on standard output.
    write_settings(WORKSHEET)
    errors = [
        ["foo"],
        ["-"],
        ["-platform", "offscreen", "stray"],
        ["--bogus"],
        ["--schedule", "--frobnicate"],
        ["--schedule", "stray"],
        ["--start", "2027-01"],
        ["--schedule", "--loan", "1,000"],
        ["--schedule", "--loan", "12abc"],
        ["--schedule", "--loan", "1000000000"],
        ["--schedule", "--extra", "-5"],
        ["--schedule", "--lump", "5000"],
        ["--schedule", "--lump", "5000@0"],
        ["--schedule", "--extra-from", "x"],
        ["--schedule", "--rate", "six"],
        ["--schedule", "--years", "51"],
        ["--schedule", "--years", "0"],
        ["--schedule", "--years", "+5"],
        ["--schedule", "--frequency", "bi-weekly"],
        ["--schedule", "--frequency", "Monthly"],
        ["--schedule", "--compounding", "annual"],
        ["--schedule", "--start", "2027-02-30"],
        ["--schedule", "--start", "2027-1-05"],
        ["--schedule", "--payoff-by", "2040"],
        ["--schedule", "--payoff-by", "2040-06", "--extra", "100"],
        ["--schedule", "--years"],
        ["--schedule", "--loan", "0"],
        ["--schedule", "--loan", "-80000"],
        ["--schedule", "--start", "2027-13"],
        ["--schedule", "--start", "27-01"],
        # The last row's date would need a five-digit year.
        ["--schedule", "--start", "9999-12"],
        ["--schedule", "--start", "9970-02", "--loan", "80000", "--rate", "6", "--years", "30"],
    ]
    settings_errors = [
        (WORKSHEET.replace(b"Downpayment=20000", b"Downpayment=100000"), "saved loan of 0"),
        (WORKSHEET.replace(b"InterestRate=6", b"InterestRate=1e999"), "math error: a value beyond the double range"),
        # Loans the Actual Loan field cannot show whole: -100,000,000.00 (shown without its sign) and
        # 1,099,999,999.98 (shown as 99,999,999.98).
        (WORKSHEET.replace(b"SalesPrice=100000", b"SalesPrice=1").replace(b"Downpayment=20000",
                                                                          b"Downpayment=100000001"),
         "a loan of -100,000,000.00"),
        (WORKSHEET.replace(b"SalesPrice=100000", b"SalesPrice=999999999.99").replace(b"Downpayment=20000",
                                                                                     b"Downpayment=-99999999.99"),
         "a loan of 1,099,999,999.98"),
    ]
    try_help = "Try 'quorvel --help' for more information."
    for args in errors:
        r = run(*args)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and r.stdout == b"" and len(lines) == 2 and lines[0].startswith("quorvel: ")
              and lines[1] == try_help,
              "error %s: status %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout[:40], r.stderr))
    # A value echoed in a message shows its control characters escaped: it can
    # neither forge a second line nor reach the terminal as a sequence.
    for value, shown in [("1\nquorvel: forged", "1\\nquorvel: forged"), ("\x1b[31m5", "\\x1b[31m5"),
                         ("7\r\t\x7f", "7\\r\\t\\x7f"), ("\u009b2J", "\\u009b2J")]:
        r = run("--schedule", "--loan", value)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 2 and len(lines) == 2 and ('"%s"' % shown) in lines[0] and "\x1b" not in lines[0]
              and "\x9b" not in lines[0], "escaped %r: stderr %r" % (value, r.stderr))
    for content, what in settings_errors:
        write_settings(content)
        r = run("--schedule")
        check(r.returncode == 2 and r.stdout == b"" and len(r.stderr.splitlines()) == 1,
              "error %s: status %d, stderr %r" % (what, r.returncode, r.stderr))
        unchanged(content, what)

    # A file that is there but cannot be read whole: one line saying why, exit 2,
    # never the default worksheet's schedule nor one of mixed values.
    def refused(what, why, **kwargs):
        r = run("--schedule", "--start", "2027-01", **kwargs)
        lines = r.stderr.decode(errors="replace").splitlines()
        check(r.returncode == 2 and r.stdout == b"" and len(lines) == 1
              and lines[0].startswith("quorvel: cannot read the settings file " + ini) and why in lines[0],
              "%s: status %r, stderr %r" % (what, r.returncode, r.stderr[:300]))

    saved_2 = WORKSHEET.replace(b"ActualLoan=1\n", b"").replace(b"SalesPrice=100000", b"SalesPrice=300000")
    write_settings(saved_2)
    fault = {"LD_PRELOAD": FAULT_SHIM, "FAULT_PATH": "quorvel.ini", "FAULT_READ_AFTER": "40"}
    refused("read error after byte 40", "Input/output error", extra_env=fault)
    refused("read error of a moment at byte 40", "Input/output error", extra_env={**fault, "FAULT_ONCE": "1"})
    # 4 GB, sparse, under a 1 GB address-space limit.
    with open(ini, "r+b") as f:
        f.truncate(4 << 30)
    refused("file too big for memory", "larger than 16 MiB", limit=1 << 30)
    # 1 GB, sparse, with memory enough to read it: not read at all.
    with open(ini, "r+b") as f:
        f.truncate(1 << 30)
    refused("a 1 GB file", "larger than 16 MiB")
    os.remove(ini)

    # A FIFO at the path, a link to one, or a folder, planted by anyone: no
    # waiting for a writer, nothing refused; each is what the window makes of
    # it, no file at all (its save puts a file in the place).
    fifo = os.path.join(appdata, "fifo")
    os.mkfifo(fifo)
    for what, plant in (("a FIFO", lambda: os.mkfifo(ini)), ("a link to a FIFO", lambda: os.symlink(fifo, ini)),
                        ("a folder", lambda: os.mkdir(ini))):
        plant()
        r = run("--schedule", "--start", "2027-01", timeout=20)
        check(r.returncode == 0 and r.stdout == reference_csv("80000", "6", "30", "--start", "2027-01"),
              "%s: the default worksheet's schedule, no hang (status %r)" % (what, r.returncode))
        (os.rmdir if os.path.isdir(ini) and not os.path.islink(ini) else os.remove)(ini)

# A sparse file of the largest size a file may have (tmpfs allows it): said
# plainly, not as the library's own message.
if os.path.isdir("/dev/shm"):
    with tempfile.TemporaryDirectory(dir="/dev/shm") as appdata:
        folder = os.path.join(appdata, "Ostrival Software", "Quorvel")
        os.makedirs(folder)
        ini = os.path.join(folder, "quorvel.ini")
        env["QUORVEL_COMMON_APPDATA"] = appdata
        try:
            with open(ini, "wb") as f:
                f.truncate(2 ** 63 - 1)
        except OSError as e:
            print("skipped: a file of 2^63-1 bytes:", e)
        else:
            refused("a file of 2^63-1 bytes", "larger than 16 MiB")

# The window itself with no display at all: a plain message, not Qt's abort.
no_display = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
r = subprocess.run([QUORVEL], capture_output=True, env=no_display, timeout=60)
lines = r.stderr.decode().splitlines()
check(r.returncode == 1 and len(lines) == 1 and lines[0].startswith("quorvel: ") and "--schedule" in lines[0],
      "no display: status %d, stderr %r" % (r.returncode, r.stderr[:300]))
# Nor when Qt's options name a platform that has no display here, or none that
# exists (Qt would abort with status 134).
with tempfile.TemporaryDirectory() as runtime:
    no_display["XDG_RUNTIME_DIR"] = runtime  # no wayland-0 socket to fall back on
    for args in (["-platform"], ["-platform", "xcb"], ["--platform=xcb"], ["-platform", "wayland"],
                 ["-platform", "nosuchplatform"]):
        r = subprocess.run([QUORVEL, *args], capture_output=True, env=no_display, timeout=60)
        lines = r.stderr.decode().splitlines()
        check(r.returncode == 1 and len(lines) == 1 and lines[0].startswith("quorvel: ") and "--schedule" in lines[0],
              "no display, %s: status %d, stderr %r" % (args, r.returncode, r.stderr[:300]))
    # A Wayland session whose Qt lacks the platform's plugin: one line that says
    # what to install.
    r = subprocess.run([QUORVEL, "-platform", "wayland-notinstalled"], capture_output=True, timeout=60,
                       env=dict(no_display, WAYLAND_DISPLAY="quorvel-no-such-socket"))
    lines = r.stderr.decode().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and "qt6-wayland" in lines[0],
          "missing Wayland plugin: status %d, stderr %r" % (r.returncode, r.stderr[:300]))

finish()
