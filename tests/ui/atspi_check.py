#!/usr/bin/env python3
"""Reads the running program through the AT-SPI accessibility bus, as a screen
reader does: the main window (and its status bar link), the About box, then
the comparison and schedule windows' notes on saved values that do not read,
then each tool window with its chart.
Run inside a private D-Bus session and X display:
    with-xvfb.sh dbus-run-session -- python3 atspi_check.py QUORVEL_BINARY ui/ToolCatalog.cpp
The tool windows are those of the program's catalogue, one line per tool.

Prints what it read; exits 1 on a failed check, 77 where the bus is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

QUORVEL = sys.argv[1]
CATALOGUE = sys.argv[2]
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
FOCUSED = 12  # AT-SPI state numbers
FOCUSABLE = 11
VISIBLE = 30
failures = []


def catalogue_tools(path):
    """The catalogue's tools in its order, as (id, the xdotool keys of its shortcut)."""
    tools = []
    for line in open(path, encoding="utf-8"):
        m = re.match(r'\s*\{"(\w+)", "\w+", ".*?", "\w+", ".*?", ((?:Qt::\w+ \| )*Qt::Key_\w+),', line)
        if m:
            parts = [p.strip()[len("Qt::"):] for p in m.group(2).split("|")]
            names = {"CTRL": "ctrl", "SHIFT": "shift", "ALT": "alt"}
            keys = [names[p] for p in parts[:-1]] + [parts[-1][len("Key_"):].lower()]
            tools.append((m.group(1), "+".join(keys)))
    return tools


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


if not os.path.exists(LAUNCHER) or not shutil.which("gdbus") or not shutil.which("xdotool"):
    sys.exit(77)


def gdbus(address, dest, path, method, *args):
    out = subprocess.run(["gdbus", "call", "--address", address, "--dest", dest, "--object-path", path,
                          "--method", method, *args], capture_output=True, text=True, timeout=20)
    return out.stdout.strip() if out.returncode == 0 else None


def unquote(text):
    # gdbus prints strings in GVariant text form: '...' or "..." with escapes.
    m = re.search(r"""(['"])((?:\\.|(?!\1).)*)\1""", text or "")
    if not m:
        return ""
    return re.sub(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)",
                  lambda e: chr(int(e.group(1)[1:], 16)) if e.group(1)[0] in "uU" and len(e.group(1)) > 1
                  else {"n": "\n", "t": "\t"}.get(e.group(1), e.group(1)), m.group(2))


class Node:
    def __init__(self, bus, address, name, path):
        self.bus, self.address, self.name, self.path = bus, address, name, path

    def call(self, interface_method, *args):
        return gdbus(self.bus, self.address, self.path, interface_method, *args)

    def prop(self, name):
        return self.call("org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", name)

    def role(self):
        return unquote(self.call("org.a11y.atspi.Accessible.GetRoleName"))

    def label(self):
        return unquote(self.prop("Name"))

    def description(self):
        return unquote(self.prop("Description"))

    def states(self):
        out = self.call("org.a11y.atspi.Accessible.GetState") or ""
        words = [int(w) for w in re.findall(r"\d+", out.replace("uint32", ""))][:2]
        bits = (words[0] if words else 0) | ((words[1] if len(words) > 1 else 0) << 32)
        return {i for i in range(64) if bits >> i & 1}

    def children(self):
        out = self.call("org.a11y.atspi.Accessible.GetChildren") or ""
        return [Node(self.bus, a, a, p) for a, p in re.findall(r"\('([^']+)', (?:objectpath )?'([^']+)'\)", out)]

    def actions(self):
        out = self.call("org.a11y.atspi.Action.GetActions") or ""
        return re.findall(r"\('([^']*)',", out)


def walk(node, depth=0, limit=400, seen=None):
    # A table is read without its cells: a report's hundreds of cells are not checked here.
    seen = [] if seen is None else seen
    if len(seen) >= limit or depth > 30:
        return seen
    seen.append((depth, node))
    if node.role() != "table":
        for child in node.children():
            walk(child, depth + 1, limit, seen)
    return seen


def read_window(app, title):
    for window in app.children():
        if window.label().startswith(title):
            return walk(window)
    return []


def show(nodes):
    lines = []
    for depth, n in nodes:
        role, label = n.role(), n.label()
        if label or role in ("link", "push button", "page tab", "graphic", "text", "spin button"):
            lines.append("  " * depth + "%s %r%s" % (role, label, " [focused]" if FOCUSED in n.states() else ""))
    print("\n".join(lines))


with tempfile.TemporaryDirectory() as home:
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=os.path.join(home, "cache"))
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        bus = None
        for _ in range(100):
            out = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                  "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                                 capture_output=True, text=True, env=env)
            bus = unquote(out.stdout) if out.returncode == 0 else None
            if bus:
                break
            time.sleep(0.1)
        if not bus:
            print("no accessibility bus")
            sys.exit(77)
        appdata = os.path.join(home, "appdata")
        os.makedirs(os.path.join(appdata, "Ostrival Software", "Quorvel"))
        with open(os.path.join(appdata, "Ostrival Software", "Quorvel", "quorvel.ini"), "w") as f:
            f.write("[GeneralValues]\nRun=1\n[Compare]\nOffers=2\nOffer2Rate=1e15\n[Schedule]\nLumpMonth=abc\n")
        app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QUORVEL_COMMON_APPDATA=appdata,
                       LC_ALL="en_US.UTF-8", QT_QPA_PLATFORM="xcb")
        app = subprocess.Popen([QUORVEL], env=app_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        root = Node(bus, "org.a11y.atspi.Registry", "", "/org/a11y/atspi/accessible/root")
        quorvel = None
        main = []
        for _ in range(100):
            apps = root.children()
            quorvel = next((a for a in apps if a.label().lower().startswith("quorvel")), apps[0] if apps else None)
            if quorvel:
                main = read_window(quorvel, "Quorvel, 4.0")
                if any(n.role() == "link" for _, n in main):
                    break
            time.sleep(0.2)
        print("The main window, as read:")
        show(main)
        labels = [n.label() for _, n in main]
        check(not any(re.search("[\u2066-\u2069]", t) for t in labels), "no bidi isolates in the main window's names")
        links = [n for _, n in main if n.role() == "link" and n.label() == "ostrival.example"]
        check(len(links) == 1, "the status bar's web panel reads as the link \"ostrival.example\"")
        if links:
            check(FOCUSABLE in links[0].states(), "the link can take the focus")
            check("press" in links[0].actions() or "Press" in links[0].actions(), "the link has a press action")
        focused = [(n.role(), n.label()) for _, n in main if FOCUSED in n.states()]
        check(focused == [("text", "Home Sales Price")], "one object has the focus: %r" % focused)

        # F7 goes round the results, which Tab passes by; the summary reads as one sentence.
        subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel, 4.0", "windowactivate", "--sync"],
                       capture_output=True, timeout=20)
        heard = []
        for _ in range(4):
            subprocess.run(["xdotool", "key", "F7"], capture_output=True, timeout=20)
            now = []
            for _ in range(25):
                now = [(n.role(), n.label()) for _, n in read_window(quorvel, "Quorvel, 4.0") if FOCUSED in n.states()]
                if now and now[0] not in heard:
                    break
                time.sleep(0.2)
            heard += now
        print("F7, four times, reaches: %r" % heard)
        check([label for _, label in heard[:3]] == ["Your Actual Loan Amount", "Your Monthly Principal and Interest Payment",
                                                    "Total Monthly Payment (PITI)"], "F7 reaches the loan, P&I and PITI")
        check(len(heard) == 4 and re.fullmatch(r"During the 30 years of your mortgage loan you will pay a total of "
                                               r"\$[\d,.]+ in interest, \$[\d,.]+ in taxes and \$[\d,.]+ in insurance "
                                               r"premiums, for a total cost of \$[\d,.]+\.?", heard[3][1]) is not None,
              "then the summary, read as one sentence")
        later = [n for _, n in read_window(quorvel, "Quorvel, 4.0")
                 if re.match(r"\$[\d,.]+ in interest|insurance premiums, for", n.label())]
        check(len(later) == 2 and not any(VISIBLE in n.states() for n in later),
              "its second and third lines are not read again on their own: %r" % [n.label() for n in later])

        subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel, 4.0", "windowactivate", "--sync"],
                       capture_output=True, timeout=20)
        subprocess.run(["xdotool", "key", "alt+h", "a"], capture_output=True, timeout=20)
        about = []
        for _ in range(50):
            about = read_window(quorvel, "About Quorvel") or read_window(quorvel, " About Quorvel")
            if about:
                break
            time.sleep(0.2)
        print("The About box, as read:")
        show(about)
        images = [n.label() for _, n in about if n.role() in ("image", "icon", "graphic")]
        check(len(images) == 2 and all(images), "the About box's two pictures have names: %r" % images)
        buttons = [n.label() for _, n in about if n.role() == "push button"]
        check(buttons == ["OK"], "its button reads OK: %r" % buttons)

        subprocess.run(["xdotool", "key", "Escape"], capture_output=True, timeout=20)
        subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel, 4.0", "windowactivate", "--sync"],
                       capture_output=True, timeout=20)
        # The note on saved values that do not read, as each window opens.
        notes = [("ctrl+shift+o", "Compare Loan Offers", "the saved rate",
                  "A saved value could not be read; its default is used. "
                  "Offer 2, Rate (% a year): follows the worksheet."),
                 ("ctrl+m", "Amortization Schedule", "the saved payment number",
                  "A saved value could not be read; its default is used. "
                  "Extra payments, in payment: none.")]
        for key, title, what, note in notes:
            subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel, 4.0", "windowactivate", "--sync"],
                           capture_output=True, timeout=20)
            subprocess.run(["xdotool", "key", key], capture_output=True, timeout=20)
            read, window = [], None
            for _ in range(50):
                window = next((w for w in quorvel.children() if w.label().startswith(title)), None)
                read = walk(window) if window else []
                if any(n.label() == note for _, n in read):
                    break
                time.sleep(0.2)
            print("The window %r, as read:" % title)
            show(read[:12])
            check(any(n.label() == note for _, n in read), "%s: the note on %s reads as it shows" % (title, what))
            check(window is not None and unquote(window.prop("Description")) == note,
                  "%s: the window's description is the note" % title)
            subprocess.run(["xdotool", "key", "Escape"], capture_output=True, timeout=20)

        # Each tool window: a frame by its title holding one chart, named by
        # what it shows and described in words.
        expected = {"schedule": ("Amortization Schedule", "Balance and payments chart", "The remaining balance falls from "),
                    "compare": ("Compare Loan Offers", "Cost over time chart", "What each offer has cost through "),
                    "afford": ("How Much Can I Afford?", "Highest price against the interest rate", "No prices to draw.")}
        tools = catalogue_tools(CATALOGUE)
        check(sorted(t for t, _ in tools) == sorted(expected), "the catalogue's tools: %r" % tools)
        for tool_id, key in tools:
            if tool_id not in expected:
                continue
            title, chart_name, described = expected[tool_id]
            subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel, 4.0", "windowactivate", "--sync"],
                           capture_output=True, timeout=20)
            subprocess.run(["xdotool", "key", key], capture_output=True, timeout=20)
            tool = []
            for _ in range(50):
                tool = read_window(quorvel, title)
                if any(n.role() == "chart" for _, n in tool):
                    break
                time.sleep(0.2)
            print("The window %r, as read:" % title)
            show(tool)
            charts = [n for _, n in tool if n.role() == "chart"]
            check(len(charts) == 1, "%s: one chart" % title)
            if charts:
                name, text = charts[0].label(), charts[0].description()
                print("%s: chart %r: %r" % (title, name, text))
                check(name == chart_name, "%s: the chart reads as %r: %r" % (title, chart_name, name))
                check(text.startswith(described) and not re.search("[\u2066-\u2069]", text),
                      "%s: the chart is described without isolates, from %r" % (title, described))
            if title == "Amortization Schedule":
                paid = [n for _, n in tool if n.label().startswith("Paid off ")]
                check(len(paid) == 1 and FOCUSABLE in paid[0].states(),
                      "%s: \"Paid off on ...\" is a stop of the keyboard: %r" % (title, [n.label() for n in paid]))
            if title == "How Much Can I Afford?":
                names = [n.label() for _, n in tool if n.role() == "combo box"]
                check("Down payment as" in names and "Property taxes as" in names,
                      "%s: the unit boxes read by what they choose: %r" % (title, names))
                # It opens in the income field, selected: typing replaces it.
                subprocess.run(["xdotool", "type", "--delay", "40", "96000"], capture_output=True, timeout=20)
                subprocess.run(["xdotool", "key", "Tab"], capture_output=True, timeout=20)
                tables, cells = [], []
                for _ in range(25):
                    tables = [n for _, n in read_window(quorvel, title) if n.role() == "table"]
                    cells = [c for t in tables for c in t.children()]
                    if len(cells) > 4:
                        break
                    time.sleep(0.2)
                rows = [c.label() for c in cells if c.role() in ("cell", "table cell", "row header")]
                print("%s: the table reads %r" % (title, [(c.role(), c.label()) for c in cells][:12]))
                check(any(r.startswith("$") and r != "$0.00" for r in rows),
                      "%s: the income typed into the field it opens in gives figures" % title)
                check(len(tables) == 1 and rows and not any(re.search("[\u2066-\u2069]", r) for r in rows),
                      "%s: the table's cells read without isolates" % title)
                check("Highest price" in [c.label() for c in cells if c.role() == "row header"],
                      "%s: its rows have headers, by their figures" % title)
            subprocess.run(["xdotool", "key", "Escape"], capture_output=True, timeout=20)
    finally:
        if app:
            app.kill()
            app.wait()
        launcher.terminate()
        launcher.wait()

sys.exit(1 if failures else 0)
