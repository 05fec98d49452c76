#!/usr/bin/env bash
# Runs every test: the optimised build, then the Debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen LC_ALL=C
for kind in release sanitize; do
  "$root/scripts/build.sh" "$kind"
  dir="$root/build"; [ "$kind" = sanitize ] && dir="$root/build-sanitize"
  echo "== tests ($kind)"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
done
