#!/usr/bin/env python3
"""Proves that the application's layers refuse a call upward, as the framework's do.

Usage: layer_probes.py COMPILER LIBRARY... with the shared layer libraries lowest first
(malvor_core up to malvor_application). For each layer above the lowest, a probe that calls
one of its functions is linked as a shared object with no undefined symbol allowed: linked
with that layer it must link, linked with the layer below it must fail, naming the function
as undefined. Prints one line per failed expectation and exits with 1 if there was any.
"""
import os
import subprocess
import sys
import tempfile

# One function of each layer above the lowest, by its C++ name.
CALLED = {
    "malvor_cloud": "velmo::malvor::CloudService::getCurrent()",
    "malvor_model": "velmo::malvor::ModelService::getCurrent()",
    "malvor_fitchecker": "kipDSPCompiler::FitChecker::run()",
    "malvor_audio": "velmo::malvor::AudioService::getCurrent()",
    "malvor_usb": "velmo::malvor::UsbService::getCurrent()",
    "malvor_state": "velmo::malvor::common::ApplicationStateController::getCurrent()",
    "malvor_conversion": "velmo::malvor::common::IRLoadingJob::run()",
    "malvor_services": "velmo::malvor::StateProvider::stop()",
    "malvor_ui": "velmo::malvor::common::MainViewController::registerActions()",
    "malvor_application": "velmo::malvor::MalvorManager::canQuit()",
}


def layer_name(library):
    name = os.path.basename(library)
    return name[3:].split(".")[0] if name.startswith("lib") else name.split(".")[0]


def mangled(library, wanted):
    """The linker's name of a function the library defines, found by its C++ name."""
    raw = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True, text=True, check=True)
    names = [line.split()[-1] for line in raw.stdout.splitlines() if len(line.split()) == 3]
    shown = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True)
    for name, readable in zip(names, shown.stdout.splitlines()):
        if readable == wanted:
            return name
    return None


def link(compiler, source, library, folder):
    result = subprocess.run([compiler, "-shared", "-fPIC", "-o", os.path.join(folder, "probe.so"), source,
                             "-Wl,--no-undefined", library], capture_output=True, text=True)
    return result.returncode == 0, result.stdout + result.stderr


def main(argv) -> int:
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    compiler, libraries = argv[1], argv[2:]
    faults = 0
    with tempfile.TemporaryDirectory() as folder:
        for below, layer in zip(libraries, libraries[1:]):
            name = layer_name(layer)
            wanted = CALLED.get(name)
            symbol = mangled(layer, wanted) if wanted else None
            if symbol is None:
                print(f"{name}: no probe function (expected {wanted})")
                faults += 1
                continue
            source = os.path.join(folder, f"{name}_probe.cpp")
            with open(source, "w", encoding="utf-8") as probe:
                probe.write(f'extern "C" void {symbol}();\nvoid probeCallsUpward() {{ {symbol}(); }}\n')
            linked, output = link(compiler, source, layer, folder)
            if not linked:
                print(f"{name}: the probe does not link with its own layer:\n{output}")
                faults += 1
            linked, output = link(compiler, source, below, folder)
            if linked:
                print(f"{layer_name(below)}: a call into {name} ({wanted}) links")
                faults += 1
            elif f"undefined reference to `{wanted}'" not in output:
                print(f"{layer_name(below)}: the probe into {name} failed otherwise:\n{output}")
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
