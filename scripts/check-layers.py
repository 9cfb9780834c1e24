#!/usr/bin/env python3
"""Lists every include between the application's folders that runs upward.

The application's layers are the malvor_add_layer lines of app/CMakeLists.txt, lowest
first, each with its folders of app/. A file may include its own layer's folders and the
folders of the layers below it; app/Main.cpp, the executable, may include everything. Each
include that runs upward, or into a folder no layer holds, is printed as
"file:line: layer -> layer (header)". The script exits with 1 when it printed any and prints
nothing when the layers hold.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
APP = os.path.join(ROOT, "app")

LAYER = re.compile(r"^\s*malvor_add_layer\(\s*(\S+)\s+FOLDERS\s+([^)]*?)\s+DEPENDS\b", re.M)
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def read_layers():
    """Folder of app/ -> (rank, layer name), in the order app/CMakeLists.txt declares them."""
    with open(os.path.join(APP, "CMakeLists.txt"), encoding="utf-8") as table:
        declared = LAYER.findall(table.read())
    folders = {}
    for rank, (target, names) in enumerate(declared):
        for folder in names.split():
            folders[folder] = (rank, target.replace("malvor_", ""))
    return folders


def included_folder(path, header):
    """The folder of app/ an include names, or None for one outside app/."""
    if header.startswith("app/"):
        target = os.path.join(ROOT, header)
    else:
        target = os.path.normpath(os.path.join(os.path.dirname(path), header))
        if not os.path.exists(target):
            return None
    relative = os.path.relpath(target, APP)
    if relative.startswith(".."):
        return None
    parts = relative.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def main() -> int:
    folders = read_layers()
    found = 0
    for folder, _, files in sorted(os.walk(APP)):
        relative = os.path.relpath(folder, APP)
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
                    if match is None:
                        continue
                    target = included_folder(path, match.group(1))
                    if target is None or target == own:
                        continue
                    where = f"app/{relative}/{name}:{number}"
                    if own not in folders or target not in folders:
                        print(f"{where}: {own} -> {target} (a folder no layer holds)")
                        found += 1
                    elif folders[target][0] > folders[own][0]:
                        print(f"{where}: {folders[own][1]} -> {folders[target][1]} ({match.group(1)})")
                        found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
