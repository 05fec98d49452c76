#!/usr/bin/env bash
# Builds the optimised programs and makes the Debian package
# build/wysk_VERSION_amd64.deb (needs dpkg-dev for dpkg-shlibdeps, and pandoc
# for the guide). Install it with: apt-get install ./build/wysk_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" release
(cd "$root/build" && cpack -G DEB >/dev/null)
ls "$root"/build/wysk_*_amd64.deb
