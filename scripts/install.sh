#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# apt-get runs only when something is missing, so a second run is quick.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libuemf-dev libemf2svg-dev
  libx11-dev fonts-liberation libgtest-dev libgmock-dev libbenchmark-dev gdal-bin libgdal-dev
  python3-matplotlib python3-contourpy xvfb xdotool xclip imagemagick python3-numpy
  python3-ezdxf clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
