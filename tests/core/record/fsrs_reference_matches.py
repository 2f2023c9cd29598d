#!/usr/bin/env python3
"""fsrs_reference.json is, byte for byte, what fsrs_reference.mjs prints with the pinned ts-fsrs, so
the fixture the scheduler's test reads cannot drift from it. ts-fsrs is installed into <folder> once;
without node or npm, or when npm cannot fetch it (offline), the test is skipped (77).
Usage: fsrs_reference_matches.py <folder>"""

import difflib
import json
import os
import shutil
import subprocess
import sys

VERSION = "5.4.2"
SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))


def installed_version(folder):
    try:
        with open(os.path.join(folder, "node_modules", "ts-fsrs", "package.json"), encoding="utf-8") as f:
            return json.load(f).get("version")
    except (OSError, ValueError):
        return None


def main(folder):
    node, npm = shutil.which("node"), shutil.which("npm")
    if not node or not npm:
        print("skipped: node or npm is missing (tools/install-packages test installs them)")
        return SKIPPED
    if installed_version(folder) != VERSION:
        install = subprocess.run([npm, "install", "--prefix", folder, "--no-audit", "--no-fund", "--prefer-offline",
                                  "--loglevel=error", "ts-fsrs@" + VERSION], capture_output=True, text=True)
        if install.returncode != 0:
            print(install.stdout + install.stderr)
            print("skipped: npm could not install ts-fsrs %s into %s" % (VERSION, folder))
            return SKIPPED
    run = subprocess.run([node, os.path.join(HERE, "fsrs_reference.mjs"), folder], capture_output=True)
    if run.returncode != 0:
        print(run.stderr.decode(errors="replace"))
        return 1
    with open(os.path.join(HERE, "fsrs_reference.json"), "rb") as f:
        committed = f.read()
    if run.stdout == committed:
        print("fsrs_reference.json is what ts-fsrs %s prints" % VERSION)
        return 0
    sys.stdout.writelines(difflib.unified_diff(committed.decode(errors="replace").splitlines(True),
                                               run.stdout.decode(errors="replace").splitlines(True),
                                               "fsrs_reference.json", "ts-fsrs " + VERSION))
    print("\nfsrs_reference.json differs from what ts-fsrs %s prints: regenerate it with\n"
          "node tests/core/record/fsrs_reference.mjs %s > tests/core/record/fsrs_reference.json" % (VERSION, folder))
    return 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
