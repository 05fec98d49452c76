#!/usr/bin/env bash
# The main job: runs the solver on an example deck in a scratch directory,
# then the batch front end on the start-up project there: a Domenico-Robins
# run with its report, Surfer grid file and color-contour picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run="$root/run"
mkdir -p "$run"
cp "$root/examples/grid_run.dat" "$run/vm1.dat"
(cd "$run" && "$root/build/bin/velmorw")
echo "velmorw finished: listing $run/vm1.out, concentrations $run/vm1.con"
(cd "$run" && "$root/build/bin/wysk" --batch --model domenico --report test.rep --grid test.grd \
  --display colorcontour --export colorcontour.png)
echo "wysk --batch finished: Domenico-Robins report $run/test.rep, grid file $run/test.grd," \
  "color contours $run/colorcontour.png"
