#!/usr/bin/env bash
# The main job: runs the solver on an example deck in a scratch directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run="$root/run"
mkdir -p "$run"
cp "$root/examples/grid_run.dat" "$run/vm1.dat"
(cd "$run" && "$root/build/bin/velmorw")
echo "velmorw finished: listing $run/vm1.out, concentrations $run/vm1.con"
