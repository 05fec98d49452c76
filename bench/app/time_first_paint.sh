#!/usr/bin/env bash
# Times the window's start: from process start to the end of the view's first
# paint of the start-up project's color contour (a Domenico-Robins run of the
# start-up project, saved by the batch program and named on the command
# line). WYSK_EXIT_AFTER_FIRST_PAINT=1 makes wysk leave right after that
# paint. The window runs in a virtual X server (Xvfb) when one is installed,
# otherwise on the offscreen platform. The budget is 300 ms per start.
# Usage: bench/app/time_first_paint.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-20}
wysk="$build/bin/wysk"
scratch=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"
export LC_ALL=C
QT_QPA_PLATFORM=offscreen "$wysk" --batch --model domenico --display colorcontour --save startup.wtf

if command -v Xvfb >/dev/null 2>&1; then
  # -displayfd picks a free display number and writes it once the server is up.
  exec 3>"$scratch/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$scratch/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  platform="Xvfb"
else
  export QT_QPA_PLATFORM=offscreen
  platform="offscreen"
fi
# The profile settings go to the scratch directory, not the user's.
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

WYSK_EXIT_AFTER_FIRST_PAINT=1 "$wysk" startup.wtf 2>/dev/null # warm the file cache
times=()
for ((k = 0; k < runs; k++)); do
  start=$(date +%s%N)
  WYSK_EXIT_AFTER_FIRST_PAINT=1 "$wysk" startup.wtf 2>/dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v platform="$platform" '
  { t[NR] = $1; sum += $1 }
  END {
    printf "wysk start to first color-contour paint (%s), %d runs: min %.1f ms, median %.1f ms, mean %.1f ms, max %.1f ms (budget 300 ms)\n",
      platform, runs, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, sum / NR / 1000, t[NR] / 1000
  }'
