#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and fetches the
# IBM Plex Sans fonts from npm. Safe to run again: apt and npm skip what is there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(
  build-essential cmake pkg-config ccache ninja-build
  juce-modules-source
  libgtk-3-dev libwebkit2gtk-4.0-dev libcurl4-openssl-dev
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
  libfreetype-dev libasound2-dev libx11-dev libxrandr-dev libxinerama-dev
  libxcursor-dev libxcomposite-dev libxext-dev libfontconfig1-dev
  libprotobuf-dev protobuf-compiler
  libhidapi-dev libconcurrentqueue-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev libpugixml-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  clang libclang-rt-14-dev
)
# npm fetches the fonts; take Debian's only when the machine has none.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Fonts: the npm package is the single source; the build embeds them from here
# (the package ships WOFF files, which the resource generator unwraps into the
# TrueType files it embeds). Install scripts are not run: the package's only
# one is a telemetry hook.
fonts="$here/third_party/plex"
if [ ! -f "$fonts/node_modules/@ibm/plex-sans/package.json" ]; then
  mkdir -p "$fonts"
  (cd "$fonts" && npm install --no-audit --no-fund --no-save --ignore-scripts --prefix . @ibm/plex-sans@1 >/dev/null)
fi
# Generic icons: the npm package @tabler/icons (MIT, one 24-pixel grid), pinned. The build
# takes the files that Product/Resources/icons/iconMap.tsv names, gives each its colour and
# embeds it under the catalogue's name; the package's licence ships with the program.
icons="$here/third_party/tabler"
if [ ! -f "$icons/node_modules/@tabler/icons/package.json" ]; then
  mkdir -p "$icons"
  (cd "$icons" && npm install --no-audit --no-fund --no-save --ignore-scripts --prefix . @tabler/icons@3.51.0 >/dev/null)
fi
echo "setup: done"
