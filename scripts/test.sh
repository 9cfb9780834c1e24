#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test (GUI tests under
# xvfb-run), ending with CTest's summary.
#   scripts/test.sh             the normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build_dir="build"
extra=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) build_dir="build-sanitize"; extra+=(-DMALVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
jobs="$(nproc)"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build_dir" "${generator[@]}" -DMALVOR_BUILD_TESTS=ON "${extra[@]}"
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build_dir"
if [ -n "${DISPLAY:-}" ]; then
  ctest -j "$jobs" --output-on-failure --timeout 300
else
  xvfb-run -a -s "-screen 0 1920x1080x24" ctest -j "$jobs" --output-on-failure --timeout 300
fi
