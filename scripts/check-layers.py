#!/usr/bin/env python3
"""Lists every include between the application's folders that runs upward.

The folders of app/ stand on one another in the order of LAYERS, lowest first: a file may
include its own folder and the folders below it. Each upward include is printed as
"file:line: folder -> folder (header)"; the script exits with 1 when it printed any and
prints nothing when the layers hold.
"""
import os
import re
import sys

LAYERS = [
    "core",         # constants, settings files, small utilities
    "cloud",        # the cloud client
    "audio",        # devices, player and recorder
    "modelRepo",    # the model repository
    "fitchecker",   # the DSP fit check
    "program",      # the preset's model nodes
    "usb",          # the link to the unit
    "state",        # the state controllers
    "directory",    # the library's strategies and providers
    "conversion",   # plug-in preset conversion
    "services",     # the services and the Manager
    "ui",           # the screens
]

INCLUDE = re.compile(r'\s*#\s*include\s+"app/([^/"]+)/([^"]+)"')


def main() -> int:
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")
    rank = {name: i for i, name in enumerate(LAYERS)}
    found = 0
    for folder, _, files in sorted(os.walk(root)):
        relative = os.path.relpath(folder, root)
        own = relative.split(os.sep)[0]
        if own == ".":
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match is None or match.group(1) == own:
                        continue
                    target = match.group(1)
                    if own not in rank or target not in rank:
                        print(f"app/{relative}/{name}:{number}: {own} -> {target} (a folder outside the layers)")
                        found += 1
                    elif rank[target] > rank[own]:
                        print(f"app/{relative}/{name}:{number}: {own} -> {target} ({match.group(2)})")
                        found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
