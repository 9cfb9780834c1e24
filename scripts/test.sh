#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test (GUI tests under
# xvfb-run), ending with CTest's summary (--tsan: one line per test program).
#   scripts/test.sh             the normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/, with
#                               scripts/ubsan.supp for JUCE's own reports
#   scripts/test.sh --tsan      ThreadSanitizer build of the unit-link, IR import and
#                               capture recorder tests only, in
#                               build-tsan/, with scripts/tsan.supp for the system
#                               protobuf library's own reports
# MALVOR_JOBS sets the number of build jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build_dir="build"
extra=()
targets=()
# The unit link: HID link, device, hot-plug, send path and receivers, connection and the
# per-unit main state controller.
link_tests=(test_app_usb_link test_app_usb_device test_app_usb_hotplug test_app_usb_send
            test_app_connection test_app_main_controller test_app_ir_import test_app_capture_recorder)
for arg in "$@"; do
  case "$arg" in
    --sanitize) build_dir="build-sanitize"; extra+=(-DMALVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    --tsan)
      build_dir="build-tsan"
      extra+=(-DMALVOR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
      targets=("${link_tests[@]}")
      ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
jobs="${MALVOR_JOBS:-$(nproc)}"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build_dir" "${generator[@]}" -DMALVOR_BUILD_TESTS=ON "${extra[@]}"
if [ "${#targets[@]}" -gt 0 ]; then
  cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build_dir" -j "$jobs"
fi

# Sanitizer reports go to files too: tests capture their standard error, which would swallow
# them. They are printed after the run.
reports="$here/$build_dir/sanitizer-reports"
asan_defaults="detect_leaks=1:abort_on_error=0"
ubsan_defaults="print_stacktrace=1:halt_on_error=1"
# JUCE's own reports that scripts/ubsan.supp names are passed over in the sanitizer build.
if [ "$build_dir" = "build-sanitize" ]; then
  asan_defaults="$asan_defaults:log_path=$reports/asan"
  ubsan_defaults="suppressions=$here/scripts/ubsan.supp:$ubsan_defaults:log_path=$reports/ubsan"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-$asan_defaults}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-$ubsan_defaults}"
# A report fails the test (exit code 66); protobuf's own are suppressed. Reports go to files
# (tests capture their standard error, which would swallow them) and are printed after the run.
tsan_reports="$here/$build_dir/tsan-reports"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$here/scripts/tsan.supp:exitcode=66:second_deadlock_stack=1:log_path=$tsan_reports/report}"
cd "$build_dir"
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1920x1080x24")
if [ "${#targets[@]}" -gt 0 ]; then
  # Only some executables were built: each runs on its own, with what CTest gives it.
  export MALVOR_SOURCE_DIR="$here"
  failed=()
  rm -rf "$tsan_reports" && mkdir -p "$tsan_reports"
  for target in "${targets[@]}"; do
    echo "== $target"
    "${run[@]}" "./tests/$target" || failed+=("$target")
  done
  for report in "$tsan_reports"/report*; do
    [ -f "$report" ] && cat "$report" >&2
  done
  if [ "${#failed[@]}" -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
  fi
  echo "All ${#targets[@]} test programs passed."
else
  rm -rf "$reports" && mkdir -p "$reports"
  status=0
  "${run[@]}" ctest -j "$jobs" --output-on-failure --timeout 300 || status=$?
  for report in "$reports"/*; do
    [ -f "$report" ] && { echo "== $report" >&2; cat "$report" >&2; }
  done
  exit "$status"
fi
