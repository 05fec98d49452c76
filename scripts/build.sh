#!/usr/bin/env bash
# Builds out of source. Usage: scripts/build.sh [release|sanitize]
#   release  -> build/         (optimised, warnings as errors)
#   sanitize -> build-sanitize/ (Debug with assertions, ASan + UBSan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release)  dir="$root/build";          opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir="$root/build-sanitize"; opts=(-DCMAKE_BUILD_TYPE=Debug -DVELMOR_SANITIZE=ON -DVELMOR_BUILD_BENCH=OFF) ;;
  *) echo "usage: $0 [release|sanitize]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja -DVELMOR_WERROR=ON "${opts[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
