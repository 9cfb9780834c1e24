#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) in build-fuzz/ and runs
# one of them for the given number of seconds over a copy of its seed corpus, with its
# dictionary when there is one. Findings land in build-fuzz/fuzz/findings/<target>/.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   TARGET: reports, messages, catalogue, preset, xml_parser, vlang_parser
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2

# Clang, its fuzzer runtime and the fonts and icons the build embeds, as for the tests.
bash scripts/setup.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DMALVOR_FUZZ=ON -DMALVOR_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "${MALVOR_FUZZ_JOBS:-6}" --target "fuzz_${target}"

# The test script's sanitizer options; a leak is a finding.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

work="build-fuzz/fuzz/corpus/${target}"
findings="build-fuzz/fuzz/findings/${target}"
mkdir -p "$work" "$findings"
seeds=()
[ -d "fuzz/corpus/${target}" ] && seeds=("fuzz/corpus/${target}")
dict=()
[ -f "fuzz/${target}.dict" ] && dict=("-dict=fuzz/${target}.dict")

exec "build-fuzz/fuzz/fuzz_${target}" "$work" "${seeds[@]}" "${dict[@]}" \
  -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="${findings}/" "$@"
