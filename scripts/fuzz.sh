#!/usr/bin/env bash
# Builds the readers' libFuzzer harnesses (clang, ASan + UBSan, in build-fuzz/)
# and runs every one on its seed corpus (and with its dictionary of tokens,
# NAME.dict, where there is one) for SECONDS (default 60). Fails on
# any finding: a crash, a broken promise of a reader, a leak, a sanitizer
# report or an input that takes longer than 10 s. Findings are kept in
# build-fuzz/findings/, the inputs the fuzzer adds in build-fuzz/corpus/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/install.sh installs it)" >&2
  exit 2
fi
export LC_ALL=C
# Warnings are errors in the gcc builds; clang's own warnings here are shown
# but do not stop the fuzzing.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMOR_FUZZ=ON -DVELMOR_WERROR=OFF -DVELMOR_BUILD_TESTS=OFF -DVELMOR_BUILD_BENCH=OFF >/dev/null
mapfile -t harnesses < <(grep -v '^$' "$dir/fuzz/harnesses.txt")
cmake --build "$dir" --parallel "${FUZZ_BUILD_JOBS:-4}" --target "${harnesses[@]}"
mkdir -p "$dir/findings"
failed=()
for h in "${harnesses[@]}"; do
  work="$dir/corpus/$h"
  mkdir -p "$work"
  log="$dir/fuzz-$h.log"
  dict=()
  [ -f "$root/tests/fuzz/$h.dict" ] && dict=(-dict="$root/tests/fuzz/$h.dict")
  echo "== $h (${seconds} s)"
  if "$dir/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/$h-" "${dict[@]}" \
      "$work" "$root/tests/fuzz/corpus/$h" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | sed 's/^/   /'
  else
    failed+=("$h")
    tail -n 40 "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]} (inputs in $dir/findings/)" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
