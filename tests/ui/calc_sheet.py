"""What the LibreOffice checks share: Calc (soffice) or a skip, and a sheet
converted to flat OpenDocument (fods) read back as rows of cells."""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

T = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
O = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"


def soffice_or_skip():
    """The soffice program; without it the check is skipped (exit 77)."""
    soffice = shutil.which("soffice")
    if not soffice:
        print("skipped: LibreOffice (soffice) is not installed")
        sys.exit(77)
    return soffice


def convert(soffice, path, work, env=None, infilter=None):
    """`path` converted to work/<name>.fods by a profile of its own in `work`; the new file's path."""
    command = [soffice, "-env:UserInstallation=file://" + os.path.join(work, "lo"), "--headless"]
    if infilter:
        command.append("--infilter=" + infilter)
    subprocess.run(command + ["--convert-to", "fods", "--outdir", work, path], env=env, capture_output=True,
                   timeout=180)
    return os.path.join(work, os.path.splitext(os.path.basename(path))[0] + ".fods")


def cells(path):
    """The sheet's rows, each a list of (type, value, shown text) as Calc stored them, trailing empty cells and
    rows left out; an empty row stays an empty list."""
    rows = []
    for row in ET.parse(path).getroot().iter(T + "table-row"):
        out = []
        for cell in row.findall(T + "table-cell"):
            repeat = int(cell.get(T + "number-columns-repeated", "1"))
            kind = cell.get(O + "value-type", "")
            value = cell.get(O + "value") or cell.get(O + "date-value") or ""
            shown = "\n".join("".join(p.itertext()) for p in cell if p.tag.endswith("}p"))
            out.extend([(kind, value, shown)] * min(repeat, 64))
        while out and out[-1] == ("", "", ""):
            out.pop()
        rows.append(out)
    while rows and not rows[-1]:
        rows.pop()
    return rows
