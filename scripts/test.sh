#!/usr/bin/env bash
# Runs every test: the optimised build, then the Debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzing harness
# for 10 s (where clang is installed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen LC_ALL=C
for kind in release sanitize; do
  "$root/scripts/build.sh" "$kind"
  dir="$root/build"; [ "$kind" = sanitize ] && dir="$root/build-sanitize"
  echo "== tests ($kind)"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
done
# The readers' fuzzing harnesses, a short run of each on its seed files.
if command -v clang++ >/dev/null; then
  echo "== fuzzing (10 s per harness)"
  "$root/scripts/fuzz.sh" 10
else
  echo "== fuzzing skipped: clang++ is not installed"
fi
