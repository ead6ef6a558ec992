#!/usr/bin/env python3
"""Writes the tool-section fixtures (tests/settings/fixtures/tools-*.ini) with
a given build of the program, as a user would: on a private Xvfb display with
openbox (run through tests/ui/with-xvfb.sh), each tool window opened by its
shortcut, a value typed into some of its fields by real X11 keys (xdotool),
the window closed, and the program ended as the session's end does (SIGTERM,
which saves as Exit does). The settings folder is a throwaway one.

    with-xvfb.sh write_tool_fixtures.py <quorvel> <fixtures folder>

tst_toolsections reads each file back and expects the values typed here
(TYPED below); a file that a build of today wrote must read the same with
every later build.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from x11_windows import settings_file, wait_for, window_named, xdotool  # noqa: E402

QUORVEL = os.path.abspath(sys.argv[1])
OUT = sys.argv[2]

# Per tool: its shortcut, its title, then (accelerator, text) pairs typed
# over each field's whole text and left with Tab.
TYPED = [
    ("ctrl+m", "Amortization Schedule", [("alt+m", "150.25"), ("alt+o", "13"), ("alt+l", "5000"), ("alt+n", "24")]),
    ("ctrl+shift+o", "Compare Loan Offers", [(None, "Credit union"), ("alt+h", "412345.67"), ("alt+y", "7"),
                                              ("alt+u", "85")]),
    ("ctrl+shift+a", "How Much Can I Afford?", [(None, "96000"), ("alt+o", "450"), ("alt+r", "6.875"),
                                                 ("alt+g", "0.55")]),
]
LOCALES = {"en_US": "en_US.UTF-8", "fr_CA": "fr_CA.UTF-8"}


def waited(condition):
    value = wait_for(condition)
    if not value:
        raise SystemExit("timed out")
    return value


def write(name, lang):
    work = tempfile.mkdtemp(prefix="tool-fixtures-")
    try:
        appdata, ini = settings_file(work, b"[GeneralValues]\nRun=1\n")
        env = dict(os.environ, HOME=work, QUORVEL_COMMON_APPDATA=appdata, LC_ALL=lang, LANG=lang,
                   QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([QUORVEL], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   cwd=work)
        try:
            main = waited(lambda: next(iter(xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                                      "--name", "^Quorvel, ")), None))
            for shortcut, title, fields in TYPED:
                xdotool("windowactivate", "--sync", main)
                xdotool("key", "--window", main, shortcut)
                tool = waited(lambda: window_named(program.pid, title))
                waited(lambda: xdotool("windowactivate", "--sync", tool) or xdotool("getwindowfocus") == [tool])
                time.sleep(0.5)
                for key, text in fields:
                    if key:
                        xdotool("key", key)
                        xdotool("key", "ctrl+a")
                    xdotool("type", "--delay", "30", text)
                    xdotool("key", "Tab")
                    time.sleep(0.2)
                xdotool("key", "ctrl+w")
                waited(lambda: window_named(program.pid, title) is None)
            program.send_signal(signal.SIGTERM)
            program.wait(timeout=15)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        shutil.copyfile(ini, os.path.join(OUT, name))
    finally:
        shutil.rmtree(work, ignore_errors=True)


for locale, lang in LOCALES.items():
    write("tools-%s.ini" % locale, lang)
