#!/usr/bin/env python3
"""Escape in a tool window of the real program, by real X11 keys: with the
schedule's "Pay:" list open (Alt+A, Alt+Down) it closes the list and the
window stays; pressed again it closes the window.

Run through with-xvfb.sh (DISPLAY set, openbox managing); needs xdotool.

    escape_list_test.py <quorvel>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from program_checks import check, finish
from x11_windows import settings_file, wait_for, window_named, xdotool

QUORVEL = os.path.abspath(sys.argv[1])

if not shutil.which("xdotool") or "DISPLAY" not in os.environ:
    print("SKIP: needs xdotool and a display (run through with-xvfb.sh)")
    sys.exit(77)


def activated(window):
    xdotool("windowactivate", "--sync", window)
    return xdotool("getwindowfocus") == [window]


def visible(pid):
    return len(xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", ""))


work = tempfile.mkdtemp(prefix="escape-list-")
try:
    appdata, _ = settings_file(work, b"[GeneralValues]\nRun=1\n")
    env = dict(os.environ, HOME=work, QUORVEL_COMMON_APPDATA=appdata, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([QUORVEL], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)
    try:
        main = wait_for(lambda: next(iter(xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                                  "--name", "^Quorvel, ")), None))
        check(main is not None, "the main window came up")
        xdotool("windowactivate", "--sync", main)
        xdotool("key", "--window", main, "ctrl+m")
        schedule = wait_for(lambda: window_named(program.pid, "Amortization Schedule"))
        check(schedule is not None, "Ctrl+M opened the schedule")
        if schedule:
            check(wait_for(lambda: activated(schedule)), "the schedule has the keyboard")
            before = visible(program.pid)
            xdotool("key", "alt+a")
            xdotool("key", "alt+Down")
            check(wait_for(lambda: visible(program.pid) > before), "Alt+Down opened the Pay list")
            xdotool("key", "Escape")
            check(wait_for(lambda: visible(program.pid) == before), "Escape closed the list")
            time.sleep(0.5)  # what the key may yet do
            check(window_named(program.pid, "Amortization Schedule") == schedule, "the window stays open")
            xdotool("key", "Escape")
            check(wait_for(lambda: window_named(program.pid, "Amortization Schedule") is None),
                  "Escape again closed the window")
    finally:
        program.kill()
        program.wait()
finally:
    shutil.rmtree(work, ignore_errors=True)
finish()
