"""The program's windows on an X display, as the real-key tests and the
fixture writer find and wait for them (xdotool)."""
import os
import subprocess
import time


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def window_named(pid, title):
    """The visible window of `pid` titled exactly `title`, or None."""
    for w in xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", title):
        if subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout.strip() == title:
            return w
    return None


def wait_for(condition, seconds=15):
    """The first true value of condition() within `seconds`, else its last."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return condition()


def settings_file(work, content):
    """A machine-wide settings folder under `work` holding `content`: the
    QUORVEL_COMMON_APPDATA to run with, and the file's path."""
    appdata = os.path.join(work, "appdata")
    folder = os.path.join(appdata, "Ostrival Software", "Quorvel")
    os.makedirs(folder)
    ini = os.path.join(folder, "quorvel.ini")
    with open(ini, "wb") as f:
        f.write(content)
    return appdata, ini
