#!/usr/bin/env python3
"""The real program, run by one user, against what another user or a failing
disk can do to the shared settings file.

- The end of a session (SIGTERM, SIGHUP) when the save fails: a full disk, a
  read-only file of another user's, another user holding the folder's lock, a
  file the save would make larger than the 16 MiB a read takes.
  The program says why on standard error and ends at once (the test bounds
  it at 5 s, so that only a hang fails) with a status other than 0, leaving
  the file as it was; no message box waits for an OK nobody can give.
- A huge sparse file (1 and 2 GB) at start, or planted during the session: the
  program starts and ends at once, its memory stays that of the
  program, and the file is left untouched.
- With --x11 (on a display of its own: with-xvfb.sh), the end of a session
  while a message box waits, typed to as a user would: File > Exit whose save
  failed (the session end reports that failure: status 1 and the reason), and
  the start-up box for a value beyond range (the program ends as the session
  end does, not by the signal).

Needs root (useradd, mount); exits 77 otherwise. The two users it makes are
removed again. The program runs from a copy in a temporary folder of the
test's own (with the help files it loads from beside it), since the folders
above the build tree may be closed to other users; where the temporary folder
itself is not open to them, the test is skipped, saying so.

    session_end_test.py <quorvel> [--x11]
"""
import itertools
import os
import pwd
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILT = os.path.abspath(sys.argv[1])
# What the program uses from its own folder: the window (an executable), the
# command line, the help and its collection, the printing part.
BESIDE = ("quorvel-window", "quorvel-commandline.so", "quorvel-help.so", "quorvel-print.so", "quorvel.qch",
          "quorvel.qhc")
X11 = sys.argv[2:] == ["--x11"]
VICTIM = "qvsessvictim"
OTHER = "qvsessother"
# What the program itself may take; reading a 1 GB file takes more than that.
MEMORY_LIMIT_KB = 256 * 1024
# The program ends in well under a second (the closing note of the change has
# the figures); the test only bounds it, so that a hang fails and a busy
# machine does not.
PROMPTLY = 5.0

failures = 0


def check(condition, what):
    global failures
    print(("ok   - " if condition else "FAIL - ") + what)
    if not condition:
        failures += 1


if os.geteuid() != 0 or not shutil.which("useradd"):
    print("SKIP: needs root and useradd")
    sys.exit(77)
if X11 and not (os.environ.get("DISPLAY") and shutil.which("xdotool")):
    print("SKIP: --x11 needs a display and xdotool")
    sys.exit(77)


def add_user(name):
    subprocess.run(["userdel", name], capture_output=True)
    # Another useradd at the same moment holds the user database's lock for a while.
    for _ in range(10):
        if subprocess.run(["useradd", "--no-create-home", "--shell", "/usr/sbin/nologin", name]).returncode == 0:
            break
        time.sleep(1)
    return pwd.getpwnam(name)


def window_up(pid):
    """True once the program catches SIGTERM and SIGHUP and waits for events:
    its window is up (the signals are caught from before it is built)."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    mask = int(line.split()[1], 16)
                    if not all(mask & (1 << (s - 1)) for s in (signal.SIGTERM, signal.SIGHUP)):
                        return False
        with open("/proc/%d/wchan" % pid) as wchan:
            return "poll" in wchan.read()
    except FileNotFoundError:
        pass
    return False


class Run:
    """The program started as the victim, with the settings under `appdata`."""

    def __init__(self, work, appdata):
        home = os.path.join(work, "home")
        os.makedirs(home, exist_ok=True)
        os.chown(home, victim.pw_uid, victim.pw_gid)
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chown(runtime, victim.pw_uid, victim.pw_gid)
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": runtime, "LC_ALL": "C.UTF-8",
               "QT_QPA_PLATFORM": "xcb" if X11 else "offscreen", "QUORVEL_COMMON_APPDATA": appdata}
        if X11:
            env["DISPLAY"] = os.environ["DISPLAY"]
        self.stderr = open(os.path.join(work, "stderr"), "w+b")
        self.started = time.monotonic()
        self.process = subprocess.Popen([QUORVEL], env=env, stdout=subprocess.DEVNULL, stderr=self.stderr,
                                        user=victim.pw_uid, group=victim.pw_gid, extra_groups=[], cwd=work)
        self.status = None
        self.rusage = None

    def wait_ready(self, limit=30):
        while time.monotonic() - self.started < limit:
            if window_up(self.process.pid):
                return time.monotonic() - self.started
            if self.process.poll() is not None:
                return None
            time.sleep(0.01)
        return None

    def end(self, number, limit=5):
        """Sends the signal; the seconds until the program ended (None: it did not)."""
        sent = time.monotonic()
        self.process.send_signal(number)
        while time.monotonic() - sent < limit:
            pid, status, rusage = os.wait4(self.process.pid, os.WNOHANG)
            if pid:
                self.process.returncode = self.status = os.waitstatus_to_exitcode(status)
                self.rusage = rusage
                return time.monotonic() - sent
            time.sleep(0.01)
        self.process.kill()
        _, status, self.rusage = os.wait4(self.process.pid, 0)
        self.process.returncode = self.status = os.waitstatus_to_exitcode(status)
        return None

    def error_text(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def peak_memory_kb(self):
        return self.rusage.ru_maxrss if self.rusage else None


def settings_folder(appdata):
    folder = os.path.join(appdata, "Ostrival Software", "Quorvel")
    os.makedirs(folder)
    for path in (appdata, os.path.dirname(folder), folder):
        os.chmod(path, 0o777)
    return folder, os.path.join(folder, "quorvel.ini")


WORKSHEET = b"[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=123456\n"


def full_disk(work):
    appdata = os.path.join(work, "disk")
    os.makedirs(appdata)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=128k", "tmpfs", appdata], check=True)
    folder, ini = settings_folder(appdata)
    with open(ini, "wb") as f:
        f.write(WORKSHEET)
    os.chown(ini, victim.pw_uid, victim.pw_gid)
    filler = os.open(os.path.join(appdata, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(filler, b"f" * 4096) > 0:
            pass
    except OSError:
        pass
    os.close(filler)
    return appdata, ini, "No space left on device", None


def read_only_file_of_another_user(work):
    appdata = os.path.join(work, "appdata")
    folder, ini = settings_folder(appdata)
    with open(ini, "wb") as f:
        f.write(WORKSHEET)
    os.chown(ini, other.pw_uid, other.pw_gid)
    os.chmod(ini, 0o444)
    return appdata, ini, "Permission denied", None


def lock_held_by_another_user(work):
    appdata = os.path.join(work, "appdata")
    folder, ini = settings_folder(appdata)
    with open(ini, "wb") as f:
        f.write(WORKSHEET)
    # One process holds the lock, and gives it up when killed (the system's
    # Python: the one running this may sit where the other user cannot reach).
    hold = ("import fcntl, os, sys, time\n"
            "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
            "fcntl.flock(fd, fcntl.LOCK_EX)\n"
            "print('held', flush=True)\n"
            "time.sleep(120)\n")
    holder = subprocess.Popen(["/usr/bin/python3", "-c", hold, folder], user=other.pw_uid, group=other.pw_gid,
                              extra_groups=[], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, cwd="/")
    holder.stdout.readline()
    return appdata, ini, "another program is saving it", holder


def near_the_size_limit(work):
    """A file read whole just under 16 MiB, which the save would make larger."""
    appdata = os.path.join(work, "appdata")
    folder, ini = settings_folder(appdata)
    with open(ini, "wb") as f:
        f.write(b"[GeneralValues]\nRun=1\n;" + b"p" * (16 * 1024 * 1024 - 100) + b"\n")
    os.chown(ini, victim.pw_uid, victim.pw_gid)
    return appdata, ini, "it would be larger than 16 MiB", None


def window(pid, title, limit=30):
    """The id of the program's visible window whose title matches `title`, once it is up (None: never)."""
    started = time.monotonic()
    while time.monotonic() - started < limit:
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", title],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def keys(target, *steps):
    """Types into the window as a user would: "type:TEXT" or key names."""
    subprocess.run(["xdotool", "windowactivate", "--sync", target], capture_output=True)
    for step in steps:
        command = ["type", "--delay", "40", step[5:]] if step.startswith("type:") else ["key", step]
        subprocess.run(["xdotool", *command], check=True)


def window_manager_close(target):
    """The window manager's close button: a WM_DELETE_WINDOW message (python3-xlib: the system's Python)."""
    subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)), "wm_delete.py"),
                    target], check=True)


def session_end_while_a_box_waits():
    main_title = "^Quorvel, [0-9.]+ .*Numerwise"
    closes = (("File > Exit", lambda main: keys(main, "alt+f", "x")), ("the window manager's close", window_manager_close))
    for (close_name, close), number in itertools.product(closes, (signal.SIGTERM, signal.SIGHUP)):
        # A close whose save failed: its box waits for an OK; the session end
        # reports that save's failure as it reports its own.
        what = "%s whose save failed, its box waiting, %s" % (close_name, signal.Signals(number).name)
        work = tempfile.mkdtemp(prefix="session-end-x11-")
        os.chmod(work, 0o755)
        try:
            appdata = os.path.join(work, "appdata")
            folder, ini = settings_folder(appdata)
            with open(ini, "wb") as f:
                f.write(WORKSHEET)
            os.chmod(folder, 0o555)
            run = Run(work, appdata)
            main = window(run.process.pid, main_title)
            check(main is not None, "%s: the window came up (%s)" % (what, run.error_text()[-300:]))
            if main:
                keys(main, "ctrl+a", "type:250000", "Tab")
                close(main)
                box = window(run.process.pid, "^Information$")
                check(box is not None, "%s: the failed save's box waits" % what)
                took = run.end(number)
                text = run.error_text()
                check(took is not None and run.status == 1,
                      "%s: the program ends with status 1 (%s, after %s s)" % (what, run.status, took))
                check(("Unable to write to %s: " % ini) in text, "%s: standard error says why (%r)" % (what, text[-300:]))
            with open(ini, "rb") as f:
                check(f.read() == WORKSHEET, "%s: the file is as it was" % what)
            if run.process.poll() is None:
                run.process.kill()
                run.process.wait()
        finally:
            shutil.rmtree(work, ignore_errors=True)

    # The start-up box for a value beyond range: the session end is heard
    # already, and ends the program as it does once the window is up.
    for number in (signal.SIGTERM, signal.SIGHUP):
        what = "start-up error box for SalesPrice=1e400, %s" % signal.Signals(number).name
        work = tempfile.mkdtemp(prefix="session-end-x11-")
        os.chmod(work, 0o755)
        try:
            appdata = os.path.join(work, "appdata")
            folder, ini = settings_folder(appdata)
            with open(ini, "wb") as f:
                f.write(b"[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=1e400\n")
            os.chown(ini, victim.pw_uid, victim.pw_gid)
            run = Run(work, appdata)
            box = window(run.process.pid, "^Quorvel, [0-9.]+$")
            check(box is not None, "%s: the box is up (%s)" % (what, run.error_text()[-300:]))
            took = run.end(number)
            check(took is not None and run.status == 0,
                  "%s: the program ends with status 0, not by the signal (%s, after %s s; %r)"
                  % (what, run.status, took, run.error_text()[-300:]))
            with open(ini, "rb") as f:
                saved = f.read()
            check(b"SalesPrice=100000\n" in saved, "%s: the worksheet is saved as shown (%r)" % (what, saved))
        finally:
            shutil.rmtree(work, ignore_errors=True)


def unmount(work):
    disk = os.path.join(work, "disk")
    if os.path.ismount(disk):
        subprocess.run(["umount", "-l", disk])


def runnable_copy():
    """The program and what it loads from beside it, copied into a folder of the
    test's own that every user may read and enter."""
    folder = tempfile.mkdtemp(prefix="session-end-program-")
    os.chmod(folder, 0o755)
    for name in (os.path.basename(BUILT),) + BESIDE:
        source = os.path.join(os.path.dirname(BUILT), name)
        if os.path.exists(source):
            shutil.copy(source, folder)
            executable = name in (os.path.basename(BUILT), BESIDE[0])
            os.chmod(os.path.join(folder, name), 0o755 if executable else 0o644)
    return folder, os.path.join(folder, os.path.basename(BUILT))


program_folder = None
try:
    victim = add_user(VICTIM)
    other = add_user(OTHER)
    program_folder, QUORVEL = runnable_copy()
    # The test's own folders are made where the copy is; the other user must reach them.
    reach = subprocess.run(["/bin/sh", "-c", 'test -x "$1" && test -x "$2"', "sh", QUORVEL,
                            os.path.join(program_folder, BESIDE[0])],
                           user=victim.pw_uid, group=victim.pw_gid, extra_groups=[], cwd="/")
    if reach.returncode != 0:
        print("SKIP: another user cannot run the program from the temporary folder %s "
              "(a folder above it is closed to other users; set TMPDIR to one that is not)" % program_folder)
        sys.exit(77)
    if X11:
        session_end_while_a_box_waits()
    # ---- the end of a session when the save fails ----
    for plant in () if X11 else (full_disk, read_only_file_of_another_user, lock_held_by_another_user,
                                 near_the_size_limit):
        for number in (signal.SIGTERM, signal.SIGHUP):
            what = "%s, %s" % (plant.__name__.replace("_", " "), signal.Signals(number).name)
            work = tempfile.mkdtemp(prefix="session-end-")
            os.chmod(work, 0o755)
            holder = None
            try:
                appdata, ini, reason, holder = plant(work)
                with open(ini, "rb") as f:
                    before = f.read()
                run = Run(work, appdata)
                if run.wait_ready() is None:
                    check(False, "%s: the window came up (%s)" % (what, run.error_text()[-300:]))
                    run.process.kill()
                    run.process.wait()
                    continue
                took = run.end(number)
                text = run.error_text()
                check(took is not None and took <= PROMPTLY,
                      "%s: the program ends promptly (%s s)" % (what, "%.2f" % took if took else "never"))
                check(run.status is not None and run.status > 0, "%s: with a status other than 0 (at once; the test bounds it at 5 s) (%s)"
                      % (what, run.status))
                check(("Unable to write to %s: %s" % (ini, reason)) in text,
                      "%s: standard error says why (%r)" % (what, text[-300:]))
                with open(ini, "rb") as f:
                    check(f.read() == before, "%s: the file is as it was" % what)
                # The next start still reads it.
                job = subprocess.run([QUORVEL, "--schedule"], env={"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8",
                                                                   "QUORVEL_COMMON_APPDATA": appdata},
                                     capture_output=True, user=victim.pw_uid, group=victim.pw_gid, extra_groups=[],
                                     cwd=work)
                check(job.returncode == 0,
                      "%s: the next start reads the file (%s %r)" % (what, job.returncode, job.stderr[-200:]))
            finally:
                if holder:
                    holder.kill()
                    holder.wait()
                unmount(work)
                shutil.rmtree(work, ignore_errors=True)

    # ---- a huge file, there at start or planted during the session ----
    for size, planted in () if X11 else ((1 << 30, False), (2 << 30, False), (2 << 30, True)):
        what = "%d GB %s" % (size >> 30, "planted during the session" if planted else "at start")
        work = tempfile.mkdtemp(prefix="huge-settings-")
        os.chmod(work, 0o755)
        try:
            appdata = os.path.join(work, "appdata")
            folder, ini = settings_folder(appdata)

            def plant_huge(owner):
                spare = os.path.join(folder, "spare")
                with open(spare, "wb") as f:
                    f.truncate(size)
                os.chown(spare, owner.pw_uid, owner.pw_gid)
                os.rename(spare, ini)

            if planted:
                with open(ini, "wb") as f:
                    f.write(WORKSHEET)
            else:
                plant_huge(other)
            run = Run(work, appdata)
            up = run.wait_ready()
            check(up is not None and up <= PROMPTLY, "%s: the window is up promptly (%s s)"
                  % (what, "%.2f" % up if up else "never"))
            if up is None:
                run.process.kill()
                run.process.wait()
                continue
            if planted:
                plant_huge(other)
            before = os.stat(ini)
            took = run.end(signal.SIGTERM)
            text = run.error_text()
            check(took is not None and took <= PROMPTLY,
                  "%s: the program ends promptly (%s s)" % (what, "%.2f" % took if took else "never"))
            check(("Unable to write to %s: it is larger than 16 MiB" % ini) in text,
                  "%s: the save is refused, saying why (%r)" % (what, text[-300:]))
            peak = run.peak_memory_kb()
            check(peak is not None and peak < MEMORY_LIMIT_KB, "%s: peak memory %s KB" % (what, peak))
            after = os.stat(ini)
            check((after.st_size, after.st_blocks, after.st_mtime_ns, after.st_ino)
                  == (before.st_size, 0, before.st_mtime_ns, before.st_ino), "%s: the file is untouched" % what)
        finally:
            shutil.rmtree(work, ignore_errors=True)
finally:
    if program_folder:
        shutil.rmtree(program_folder, ignore_errors=True)
    for name in (VICTIM, OTHER):
        subprocess.run(["userdel", name], capture_output=True)

print("%d failure(s)" % failures if failures else "all passed")
sys.exit(1 if failures else 0)
