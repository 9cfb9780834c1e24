#!/usr/bin/env bash
# Installs what is needed, builds the application and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}"
cmake --build build -j "$(nproc)" --target pentar_malvor_control
app="build/bin/Pentar Malvor Control"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY is set: starting the application under xvfb-run (a virtual screen, nothing is shown)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app" "$@"
fi
exec "$app" "$@"
