#!/usr/bin/env bash
# The main job. With a display (DISPLAY or WAYLAND_DISPLAY set) it opens the
# wysk window with the start-up project in the scratch directory run/, where
# the VELMOR model writes its files; the job ends when the window is closed.
# Without a display it runs the solver on an example deck in run/, then the
# batch front end on the start-up project there (a Domenico-Robins run with
# its report, Surfer grid file and color-contour picture), and says how to
# open the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run="$root/run"
mkdir -p "$run"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "opening the wysk window in $run (close it to end the job)"
  (cd "$run" && "$root/build/bin/wysk")
  exit 0
fi
cp "$root/examples/grid_run.dat" "$run/vm1.dat"
(cd "$run" && "$root/build/bin/velmorw")
echo "velmorw finished: listing $run/vm1.out, concentrations $run/vm1.con"
(cd "$run" && "$root/build/bin/wysk" --batch --model domenico --report test.rep --grid test.grd \
  --display colorcontour --export colorcontour.png)
echo "wysk --batch finished: Domenico-Robins report $run/test.rep, grid file $run/test.grd," \
  "color contours $run/colorcontour.png"
echo "no display, so the window was not opened; to open it, run this job in a desktop session," \
  "or: (cd run && xvfb-run ../build/bin/wysk)"
