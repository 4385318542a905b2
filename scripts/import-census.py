#!/usr/bin/env python3
"""Writes a database of cleaning rules of winapp2.ini's shape, ~4,000 entries made from a
fixed number sequence (the real file is never read), imports it with the given ppj and
prints what import made of it: entries carried whole, in part and left out, and items.

    scripts/import-census.py build/native/bin/ppj
"""
import json
import pathlib
import random
import re
import subprocess
import sys
import tempfile

ENTRIES = 4000
VARIABLES = [("%LocalAppData%", 30), ("%AppData%", 25), ("%UserProfile%", 8), ("%ProgramFiles%", 10),
             ("%CommonAppData%", 8), ("%WinDir%", 4), ("%WinDir%\\System32", 3), ("%Temp%", 4),
             ("%SystemDrive%", 2), ("%Documents%", 2)]
PATTERNS = [("*.*", 40), ("*.log", 15), ("*.tmp", 10), ("*.dmp;*.log", 5), ("cache.db", 8),
            ("recent.xml;history.dat", 6), ("*", 8), ("thumbs.db", 3), ("*.bak", 5)]


def pick(rng, weighted):
    return rng.choices([v for v, _ in weighted], [w for _, w in weighted])[0]


def folder(rng, vendor, program):
    roll = rng.random()
    if roll < 0.08:
        return "%LocalAppData%\\" + vendor + "\\" + program + "\\User Data\\*\\" + rng.choice(
            ["Cache", "Code Cache", "GPUCache", "Service Worker\\CacheStorage"])
    if roll < 0.10:
        return "%LocalAppData%\\" + vendor + "." + program + "\\EBWebView\\*\\Cache"
    variable = pick(rng, VARIABLES)
    names = [vendor, program] if variable not in ("%WinDir%", "%WinDir%\\System32", "%Temp%") else []
    if rng.random() < 0.06:
        names[-1:] = [rng.choice([program + "*", "*" + program + "*", "*"])]
    if rng.random() < 0.5:
        names.append(rng.choice(["Cache", "Logs", "Temp", "Crash Reports", "Profiles\\*.default*\\cache2"]))
    return "\\".join([variable] + names)


def entry(rng, number):
    vendor, program = "Vendor%d" % (number % 900), "Program%d" % number
    lines = [("[%s %s *]" % (program, rng.choice(["", "Cache", "Logs", "MRU", "Browser"]))).replace("  ", " "),
             "LangSecRef=%d" % rng.choice([3021, 3022, 3023, 3024, 3025, 3026, 3029])]
    roll = rng.random()
    if roll < 0.05:
        lines.append("DetectOS=|6.1")
    elif roll < 0.07:
        lines.append("SpecialDetect=DET_CHROME")
    elif roll < 0.10:
        lines.append("Warning=This removes your saved settings.")
    if rng.random() < 0.5:
        lines.append("Detect=HKCU\\Software\\%s\\%s" % (vendor, program))
    else:
        lines.append("DetectFile=%%LocalAppData%%\\%s\\%s" % (vendor, program))
    for n in range(1, rng.choice([1, 1, 2, 2, 3, 4, 6]) + 1):
        option = pick(rng, [("|RECURSE", 45), ("|REMOVESELF", 20), ("", 35)])
        lines.append("FileKey%d=%s|%s%s" % (n, folder(rng, vendor, program), pick(rng, PATTERNS), option))
    for n in range(1, rng.choice([0, 0, 1, 1, 2, 3]) + 1):
        key = pick(rng, [("HKCU\\Software\\%s\\%s" % (vendor, program), 60),
                         ("HKLM\\Software\\%s\\%s" % (vendor, program), 10),
                         ("HKLM\\Software\\WOW6432Node\\%s\\%s" % (vendor, program), 10),
                         ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\%s" % program, 10),
                         ("HKCR\\CLSID\\{%08d-0000-0000-0000-000000000000}" % number, 3)])
        value = rng.choice(["", "", "", "|LastFile", "|MRUList"])
        lines.append("RegKey%d=%s%s" % (n, key + ("\\Recent" if not value and rng.random() < 0.5 else ""), value))
    roll = rng.random()
    if roll < 0.05:
        lines.append("ExcludeKey1=FILE|%%LocalAppData%%\\%s\\%s\\|keep.db" % (vendor, program))
    elif roll < 0.08:
        lines.append("ExcludeKey1=REG|HKCU\\Software\\%s\\%s\\Keep" % (vendor, program))
    elif roll < 0.09:
        lines.append("ExcludeKey1=REG|hkcu\\Software\\%s\\%s\\Keep" % (vendor, program))
    return lines


def main():
    ppj = sys.argv[1]
    rng = random.Random(2026)
    with tempfile.TemporaryDirectory() as work:
        database = pathlib.Path(work, "rules.ini")
        database.write_text("\n\n".join("\n".join(entry(rng, n)) for n in range(ENTRIES)) + "\n")
        run = subprocess.run([ppj, "import", str(database), "-o", str(pathlib.Path(work, "out")),
                              "--format", "json"], capture_output=True, text=True)
        plugins = [json.loads(path.read_text()) for path in pathlib.Path(work, "out").glob("*.json")]
    carried = {plugin["header"]["name"] for plugin in plugins}
    # Entries with a key that deletes not carried over whole: left out, in part or invalid.
    short = set()
    for match in re.finditer(r"^ppj: [^\n]*?:\d+: \[(.*) \*\] (?:FileKey|RegKey)\d+: (?!changed)", run.stderr, re.M):
        short.add(match.group(1))
    items = sum(len(plugin["items"]) for plugin in plugins)
    print("%d entries: %d carried whole, %d in part, %d left out; %d items" %
          (ENTRIES, len(carried - short), len(carried & short), ENTRIES - len(carried), items))
    print(run.stderr.strip().splitlines()[-1])


if __name__ == "__main__":
    main()
