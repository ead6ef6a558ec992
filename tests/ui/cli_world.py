"""What the command-line tests share: a tally of failed checks, and the built
program run as a user would run it, with no display and a settings folder of
its own."""
import os
import subprocess
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def finish():
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)


class CommandLineWorld:
    def __init__(self, quorvel, appdata):
        self.quorvel = quorvel
        self.folder = os.path.join(appdata, "Ostrival Software", "Quorvel")
        os.makedirs(self.folder)
        self.ini = os.path.join(self.folder, "quorvel.ini")
        # No display of any kind, and a platform that would abort if a window were tried.
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env.update(QUORVEL_COMMON_APPDATA=appdata, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")

    def run(self, *args, extra_env=None, limit=None, timeout=60):
        """Runs the program; limit caps its address space, a hang is a result of its own."""
        def cap():
            import resource
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        try:
            return subprocess.run([self.quorvel, *args], capture_output=True, env={**self.env, **(extra_env or {})},
                                  timeout=timeout, preexec_fn=cap if limit else None)
        except subprocess.TimeoutExpired:
            return subprocess.CompletedProcess(args, "timed out", b"", b"")

    def write_settings(self, content):
        with open(self.ini, "wb") as f:
            f.write(content)

    def unchanged(self, before, what):
        with open(self.ini, "rb") as f:
            check(f.read() == before, what + ": settings file byte for byte unchanged")
        check(os.listdir(self.folder) == ["quorvel.ini"], what + ": nothing else written beside it")
