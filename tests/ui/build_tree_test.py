#!/usr/bin/env python3
"""A plain start of the program where it was built (no QUORVEL_COMMON_APPDATA):
it keeps the worksheet in the build tree's appdata folder, which the build
prepares, so a close saves it and the next start reads it back, with or
without the package's shared folder on the machine. Checked on a copy of the
program in a build tree of its own (a CMakeCache.txt beside it), started on
Qt's offscreen platform and closed by the session's end (SIGTERM saves as a
close does); and `quorvel --schedule` there reads the same file.

    build_tree_test.py <quorvel>
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from program_checks import check, finish, handlers_installed

BUILT = os.path.abspath(sys.argv[1])
tree = tempfile.mkdtemp(prefix="build-tree-")
try:
    for name in ("quorvel", "quorvel-commandline.so", "quorvel-window", "quorvel-help.so", "quorvel-print.so",
                 "quorvel.qch", "quorvel.qhc"):
        shutil.copy(os.path.join(os.path.dirname(BUILT), name), tree)
    with open(os.path.join(tree, "CMakeCache.txt"), "w") as f:
        f.write("# a build tree\n")
    folder = os.path.join(tree, "appdata", "Ostrival Software", "Quorvel")
    os.makedirs(folder)
    ini = os.path.join(folder, "quorvel.ini")
    with open(ini, "w") as f:
        f.write("[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=120000\n")
    env = {k: v for k, v in os.environ.items() if k != "QUORVEL_COMMON_APPDATA"}
    env.update(HOME=tree, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")
    program = os.path.join(tree, "quorvel")

    job = subprocess.run([program, "--schedule"], env=env, capture_output=True, text=True, cwd=tree)
    # 120,000 less the default 20,000 down, at 6 % over 30 years: 599.55 a month
    # (the default worksheet, 80,000, pays 479.64).
    check(job.returncode == 0 and ",599.55," in job.stdout.splitlines()[1],
          "--schedule reads the build tree's worksheet (%s %r)" % (job.returncode, (job.stdout + job.stderr)[:200]))

    run = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=tree)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not handlers_installed(run.pid) and run.poll() is None:
        time.sleep(0.01)
    with open(ini, "a") as f:  # seen by the save, which reads the file again
        f.write("[Other]\nkept=yes\n")
    run.send_signal(signal.SIGTERM)
    _, errors = run.communicate(timeout=10)
    check(run.returncode == 0, "the window's save succeeds (%s %r)" % (run.returncode, errors[-300:]))
    with open(ini) as f:
        saved = f.read()
    check("SalesPrice=120000" in saved and "kept=yes" in saved and "MonthlyPI=" in saved,
          "the worksheet is saved in the build tree (%r)" % saved[-300:])

    # Started by its bare name from PATH, elsewhere, on its first start (which
    # opens the help): the window still finds the help's part beside it.
    with open(ini, "w") as f:
        f.write("[LastValues]\nSalesPrice=120000\n")
    env.update(PATH=tree + os.pathsep + env.get("PATH", "/usr/bin:/bin"))
    run = subprocess.Popen(["quorvel"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd="/")
    helpPart = os.path.join(tree, "quorvel-help.so")
    deadline = time.monotonic() + 30
    mapped = False
    while time.monotonic() < deadline and not mapped and run.poll() is None:
        with open("/proc/%d/maps" % run.pid) as maps:
            mapped = helpPart in maps.read()
        time.sleep(0.05)
    with open("/proc/%d/comm" % run.pid) as comm:
        name = comm.read().strip()
    run.send_signal(signal.SIGTERM)
    _, errors = run.communicate(timeout=10)
    check(mapped, "started by its name from PATH, the window loads the help beside it (%r)" % errors[-300:])
    check(name == "quorvel", "the window is named as the program for ps and killall (%r)" % name)
finally:
    shutil.rmtree(tree, ignore_errors=True)

finish()
