#!/usr/bin/env python3
"""What a software centre shows of Quorvel: the AppStream data as built and the
Debian package's description name every tool window and command-line job;
every screenshot (one per window) is on the configured site, as the other
links are; the release entry for this version says what it brings, dated as
the packages' changelogs.
Usage: software_centre_check.py METAINFO DEBIAN_DIR RELEASE_NOTES SITE_BASE VERSION"""
import email.utils
import re
import sys
import xml.etree.ElementTree as ET

metainfo, debian, notes, site, version = sys.argv[1:6]
failures = 0


def check(ok, what):
    global failures
    print(("ok   - " if ok else "FAIL - ") + what)
    failures += 0 if ok else 1


def words(text):
    return " ".join(text.split())


root = ET.parse(metainfo).getroot()
description = words(" ".join(root.find("description").itertext()))
control = open(f"{debian}/control", encoding="utf-8").read()
package = control[control.index("\nPackage: quorvel\n"):]
package_description = words(re.sub(r"^ \.?", "", package[package.index("\nDescription:"):], flags=re.M))

named = ["Amortization Schedule", "Compare Loan Offers", "How Much Can I Afford?",
         "monthly", "twice a month", "every two weeks", "weekly",
         "quorvel --schedule", "quorvel --compare", "quorvel --afford"]
for where, text in [("the metainfo", description), ("the package description", package_description)]:
    for name in named:
        check(name in text, f"{where} names {name!r}")

shots = root.findall("screenshots/screenshot")
captions = [words(s.findtext("caption", "")) for s in shots]
windows = ["The worksheet", "Amortization Schedule", "Compare Loan Offers", "How Much Can I Afford?"]
check(len(shots) == len(windows) and all(c.startswith(w) for c, w in zip(captions, windows)),
      f"one screenshot per window, in order: {captions}")
check([s.get("type") for s in shots].count("default") == 1 and shots[0].get("type") == "default",
      "the worksheet's screenshot is the default one")
images = [s.findtext("image", "") for s in shots]
check(len(set(images)) == len(images), "every screenshot is a picture of its own")
for image in images + [u.text for u in root.findall("url")]:
    check(image.startswith(f"https://{site}/"), f"{image} is on the configured site {site}")

releases = root.findall("releases/release")
this = [r for r in releases if r.get("version") == version]
check(len(this) == 1, f"one release entry for {version}")
if this:
    items = [words("".join(li.itertext())) for li in this[0].findall("description/ul/li")]
    check(len(items) >= 3 and any("Compare Loan Offers" in i for i in items)
          and any("How Much Can I Afford?" in i for i in items), f"the {version} entry lists what it brings")
    changelog = open(f"{debian}/changelog", encoding="utf-8").read()
    top = re.search(r"^quorvel \(([^)]*)\).*?^ -- .*?>  (.*)$", changelog, re.M | re.S)
    debian_version, stamp = top.group(1), top.group(2)
    day = email.utils.parsedate_to_datetime(stamp).date().isoformat()
    check(debian_version.startswith(version + "-"), f"debian/changelog's {debian_version} is {version} with a Debian revision")
    check(this[0].get("date") == day, f"the release is dated {this[0].get('date')}, as debian/changelog ({day})")
    check(open(notes, encoding="utf-8").readline().startswith(f"Quorvel {version} ({day})"),
          "the release notes open with this version and day")

print(f"{failures} failed")
sys.exit(1 if failures else 0)
