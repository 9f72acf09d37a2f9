#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev libjpeg-dev libpugixml-dev nlohmann-json3-dev
  libcairo2-dev libfreetype-dev libstb-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-comic-neue fonts-dejavu-core
  xvfb xdotool x11-apps x11-utils imagemagick
  desktop-file-utils appstream dpkg-dev file python3 brotli)
# --runtime-only: what building, running and packaging the game needs
# (scripts/run.sh builds without tests and benchmarks; cpack's dependency
# list comes from dpkg-shlibdeps, in dpkg-dev, which reads binaries with file).
if [ "${1:-}" = "--runtime-only" ]; then
  packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev libjpeg-dev
    libpugixml-dev nlohmann-json3-dev libcairo2-dev libfreetype-dev libstb-dev libvorbis-dev
    libogg-dev fonts-comic-neue dpkg-dev file)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
