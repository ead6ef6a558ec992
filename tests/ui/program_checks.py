"""What the Python checks of the real program share: one "ok"/"FAIL" line per
check, the tally at the end, and whether a started program is up yet."""
import signal
import sys

failures = 0


def check(condition, what):
    global failures
    print(("ok   - " if condition else "FAIL - ") + what)
    if not condition:
        failures += 1


def finish():
    print("%d failure(s)" % failures if failures else "all passed")
    sys.exit(1 if failures else 0)


def handlers_installed(pid, signals=(signal.SIGTERM, signal.SIGHUP)):
    """True once the program catches the signals: its window is up."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    mask = int(line.split()[1], 16)
                    return all(mask & (1 << (s - 1)) for s in signals)
    except FileNotFoundError:
        pass
    return False
