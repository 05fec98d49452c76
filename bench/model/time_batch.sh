#!/usr/bin/env bash
# Times "wysk --batch --model velmor" on the start-up project from the
# command line, solver process included, over repeated runs in a scratch
# directory. The budget is 100 ms per run.
# Usage: bench/model/time_batch.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-20}
wysk="$build/bin/wysk"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$wysk" --batch --model velmor --grid warmup.grd >/dev/null
times=()
for ((k = 0; k < runs; k++)); do
  start=$(date +%s%N)
  "$wysk" --batch --model velmor --grid velmor.grd >/dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1; sum += $1 }
  END {
    printf "wysk --batch --model velmor, %d runs: min %.1f ms, median %.1f ms, mean %.1f ms, max %.1f ms (budget 100 ms)\n",
      runs, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, sum / NR / 1000, t[NR] / 1000
  }'
