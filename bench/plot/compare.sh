#!/bin/sh
# Runs the drawing benchmarks and their Python anchors in one go and prints
# the ratios. Usage: bench/plot/compare.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../../build"}
python=/usr/bin/python3 # Debian's python3-matplotlib and python3-contourpy
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Both sides report the best of several repetitions in processor time: the
# least disturbed run on a machine that others share.
QT_QPA_PLATFORM=offscreen "$build/bin/wysk_plot_bench" --benchmark_repetitions=9 \
    --benchmark_out="$out" \
    --benchmark_out_format=json >/dev/null 2>&1
ours() {
    "$python" -c 'import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print(min(r["cpu_time"] for r in runs
          if r["run_name"] == sys.argv[2] and r["run_type"] == "iteration"))' "$out" "$1"
}
draw=$(ours BM_ColorContour100x100Bands20)
page=$(ours BM_ColorContourPage100x100Bands20)
png=$(ours BM_ColorContour100x100Bands20Png)
trace=$(ours BM_TraceLines1000x1000Levels10)
mpl=$(cd "$here" && "$python" matplotlib_contourf.py)
cpy=$(cd "$here" && "$python" contourpy_lines.py)

"$python" - "$draw" "$page" "$png" "$mpl" "$trace" "$cpy" <<'PY'
import sys
draw, page, png, mpl, trace, cpy = map(float, sys.argv[1:])
print(f"color contour 100x100, 20 bands, 850x1100 image: bands and legend {draw:.2f} ms, "
      f"whole page with axes {page:.2f} ms, bands and legend with PNG encoding {png:.2f} ms; "
      f"matplotlib contourf + savefig PNG {mpl:.2f} ms (processor time, best of repetitions)")
print(f"  ratio matplotlib / ours: {mpl / draw:.1f}x (whole page {mpl / page:.1f}x, "
      f"with PNG {mpl / png:.1f}x); target >= 10x and < 20 ms")
print(f"contour lines 1000x1000, 10 levels: {trace:.2f} ms; contourpy serial {cpy:.2f} ms")
print(f"  ratio contourpy / ours: {cpy / trace:.2f}x; target >= 1x")
PY
