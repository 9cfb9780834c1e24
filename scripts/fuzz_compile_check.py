#!/usr/bin/env python3
"""Checks with clang that what the fuzz targets are built from compiles: every source of the
application and the framework, with its flags from the test build's compile commands, and the
fuzz targets' own sources, all with clang's syntax pass and the fuzz build's sanitizer flags.
The test build may use another compiler, so this catches code that only one of them takes
before scripts/fuzz.sh meets it.

The JUCE modules, the standard library and the most used headers of the program are read once
into a precompiled header that every source takes; a source that fails with it is checked
again without it, so only a real failure counts.

    scripts/fuzz_compile_check.py BUILD_DIR SOURCE_DIR [JOBS]
"""
import collections
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import time

FUZZ_FLAGS = ["-fsyntax-only", "-fsanitize=fuzzer-no-link,address,undefined", "-Wno-unknown-warning-option"]
JUCE_MODULES = ["juce_core", "juce_events", "juce_data_structures", "juce_cryptography", "juce_graphics", "juce_gui_basics",
                "juce_gui_extra", "juce_audio_basics", "juce_audio_devices", "juce_audio_formats", "juce_audio_utils", "juce_dsp"]
STANDARD_HEADERS = ["algorithm", "array", "atomic", "chrono", "cmath", "condition_variable", "cstdint", "deque", "functional",
                    "list", "map", "memory", "mutex", "optional", "set", "sstream", "string", "thread", "unordered_map",
                    "utility", "variant", "vector"]
# The program's own headers that most sources include; one that is gone only makes the check slower.
PROGRAM_HEADERS = ["velmo_core/logmessage/Logger.h", "velmo_mvc/mvc/model/ModelNode.h", "velmo_layout/Tree.h",
                   "velmo_mvc/mvc/collections/ListModelNode.h", "app/ui/shell/BaseMalvorViewController.h",
                   "app/state/MainStateController.h", "app/usb/UsbController.h"]


def clang_arguments(command, clang):
    """The compile command's arguments for clang's syntax pass: no output, no compiler."""
    words = shlex.split(command)
    arguments = [clang]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word == "-o":
            skip = True
            continue
        if word == "-c":
            continue
        arguments.append(word)
    return arguments + FUZZ_FLAGS


def language_flags(arguments):
    """What a precompiled header must share with the source that takes it."""
    return tuple(a for a in arguments if a.startswith(("-D", "-U", "-f", "-std", "-O")))


def build_pch(template, clang, root, folder):
    """The precompiled header for sources with the template's flags; None when it cannot be made."""
    os.makedirs(folder, exist_ok=True)
    header = os.path.join(folder, "fuzz_check_pch.h")
    lines = ["#include <%s/%s.h>" % (m, m) for m in JUCE_MODULES] + ["#include <%s>" % h for h in STANDARD_HEADERS]
    lines += ['#include "%s"' % h for h in PROGRAM_HEADERS
              if any(os.path.exists(os.path.join(root, base, h)) for base in ("", "pluginframework/velmo_juce_framework"))]
    with open(header, "w") as f:
        f.write("\n".join(lines) + "\n")
    arguments = [a for a in clang_arguments(template["command"], clang) if a not in (template["file"], "-fsyntax-only")]
    pch = header + ".pch"
    run = subprocess.run(arguments + ["-x", "c++-header", header, "-o", pch], cwd=template["directory"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        print("no precompiled header (each source reads everything itself):\n" + run.stdout[-2000:])
        return None
    return pch


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, root = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else (os.cpu_count() or 4)
    clang = shutil.which("clang++")
    if clang is None:
        print("clang++ not found: nothing to check")
        return 0

    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    ours = [os.path.join(root, folder) + os.sep for folder in ("app", "pluginframework")]
    sources = [c for c in commands if any(c["file"].startswith(folder) for folder in ours)]
    if not sources:
        print("no application sources in " + build + "/compile_commands.json", file=sys.stderr)
        return 1
    checks = [(c["file"], c["directory"], clang_arguments(c["command"], clang)) for c in sources]

    # The fuzz targets' own sources take the flags of an application source, as they link it;
    # the most common flags are the precompiled header's.
    common = collections.Counter(language_flags(a) for _, _, a in checks).most_common(1)[0][0]
    template = next(c for c in sources if c["file"].startswith(ours[0]) and language_flags(clang_arguments(c["command"], clang)) == common)
    fuzz = os.path.join(root, "fuzz")
    for name in sorted(os.listdir(fuzz)):
        if name.endswith(".cpp"):
            source = os.path.join(fuzz, name)
            arguments = [a for a in clang_arguments(template["command"], clang) if a != template["file"]]
            arguments += ['-DMALVOR_FUZZ_REPOSITORY_CATALOGUE="' + os.path.join(fuzz, "corpus", "grid-catalogue.gz") + '"', source]
            checks.append((source, template["directory"], arguments))

    started = time.monotonic()
    pch = build_pch(template, clang, root, os.path.join(build, "fuzz-check"))

    def check(item):
        source, directory, arguments = item
        tries = [arguments]
        if pch is not None and language_flags(arguments) == common:
            tries.insert(0, arguments[:1] + ["-include-pch", pch] + arguments[1:])
        for attempt in tries:
            run = subprocess.run(attempt, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode == 0:
                return source, 0, ""
        return source, run.returncode, run.stdout

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, code, output in pool.map(check, checks):
            if code != 0:
                failed.append((source, output))
    seconds = time.monotonic() - started
    for source, output in failed[:10]:
        print("clang cannot compile " + os.path.relpath(source, root) + ":\n" + output, file=sys.stderr)
    print("%d sources checked with %s in %.0f s (%d jobs): %d failed" % (len(checks), clang, seconds, jobs, len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
