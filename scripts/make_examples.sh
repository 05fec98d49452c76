#!/usr/bin/env bash
# Makes the example projects of examples/ from the batch command line: each
# project file, report, grid file, picture and the solver's files of its
# last run. Usage: scripts/make_examples.sh [BIN_DIR [OUT_DIR]]
# (defaults build/bin and examples). Every value is set here by name, so a
# project file stays what the program itself writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out=$(mkdir -p "${2:-$root/examples}" && cd "${2:-$root/examples}" && pwd)
export LC_ALL=C QT_QPA_PLATFORM=offscreen
wysk() { "$bin/wysk" --batch "$@"; }

# A TCE plume below a dry cleaner's: a DNAPL source zone 20 m wide and 5 m
# thick at the water table, twenty years of release into silty sand. The
# same site for both models: Domenico-Robins takes the source concentration
# and the seepage velocity, VELMOR the mass flux through the source and K, i
# and n. Eight monitoring wells screened at 2.5 m.
tce=(
  --set "title=TCE plume at a dry-cleaner site"
  --set nx=61 --set ny=41 --set xMin=-20 --set xMax=580 --set yMin=-80 --set yMax=80
  --set zValue=2.5 --set simulationTime=7300 --set timeStep=73 --set yZoomFactor=2
  --set dispersivityX=10 --set dispersivityY=1 --set dispersivityZ=0.1
  --set drC0=20 --set drSourceWidth=20 --set drSourceHeight=5 --set drVelocity=0.1
  --set drRetardation=1.64 --set drDecay=0.00042
  --set sourceXBegin=0 --set sourceXEnd=1 --set sourceYBegin=-10 --set sourceYEnd=10
  --set sourceZBegin=0 --set sourceZEnd=5
  --set porosity=0.25 --set hydraulicConductivity=5 --set hydraulicGradient=0.005
  --set distributionCoefficient=0.000094 --set decayConstant=0.00042 --set bulkDensity=1700
  --set releaseDuration=7300 --set releaseRate=0.05
  --points wells.csv
)
tceLevels=0.005,0.05,0.5,5
mkdir -p "$out/tce-dry-cleaner"
[ "$out" = "$root/examples" ] ||
  cp "$root/examples/tce-dry-cleaner/"{wells.csv,site.dxf} "$out/tce-dry-cleaner/"
(
  cd "$out/tce-dry-cleaner"
  wysk "${tce[@]}" --model domenico --levels $tceLevels --measured --display colorcontour \
    --report domenico.rep --grid domenico.grd --export domenico.png --save domenico.wtf
  wysk domenico.wtf --display comparison --export domenico-fit.png
  # The wells' breakthrough curves and the first time each reaches the TCE
  # drinking-water limit, before the run whose solver files the folder keeps.
  wysk "${tce[@]}" --model velmor --times 0:7300:50 --limit 0.005 --series velmor-series.csv \
    --report velmor-series.rep --display series --log-axis --export velmor-series.png
  wysk "${tce[@]}" --model velmor --levels $tceLevels --measured --display contour \
    --report velmor.rep --grid velmor.grd --export velmor.png --save velmor.wtf
  wysk velmor.wtf --display comparison --export velmor-fit.png
  wysk velmor.wtf --dxf site.dxf --display contour --export velmor-plan.png
)

# The heat plume of a groundwater heat pump in cooling mode: 432 m3/d
# re-injected 6 K warmer into 20 m of sandy gravel below 5 m of unsaturated
# soil, which exchanges heat with the surface. The source is the strip the
# injected water fills far from the well, Q/(q H) = 432/(0.4 x 20) = 54 m
# wide, over the whole depth.
heat=(
  --set "title=Heat plume of a groundwater heat pump"
  --set nx=61 --set ny=41 --set xMin=-50 --set xMax=1450 --set yMin=-100 --set yMax=100
  --set zValue=10 --set simulationTime=1825 --set timeStep=18.25 --set yZoomFactor=3
  --set dispersivityX=5 --set dispersivityY=0.5 --set dispersivityZ=0.05
  --set transportType=0 --set depthFinite=1 --set aquiferDepth=20
  --set sourceXBegin=0 --set sourceXEnd=1 --set sourceYBegin=-27 --set sourceYEnd=27
  --set sourceZBegin=0 --set sourceZEnd=20
  --set porosity=0.3 --set hydraulicConductivity=200 --set hydraulicGradient=0.002
  --set distributionCoefficient=0.00019 --set heatExchangeCoefficient=0.00413
  --set diffusionCoefficient=0.0495 --set bulkDensity=1600 --set waterDensity=1000
  --set releaseDuration=1825 --set releaseRate=2592000
)
mkdir -p "$out/heat-pump"
(
  cd "$out/heat-pump"
  wysk "${heat[@]}" --model velmor --levels 0.5,1,2,3,4,5 --display colorcontour \
    --report heat.rep --grid heat.grd --export heat.png --save heat.wtf
)

# Tritium leaking for two years from a storage facility into a buried-valley
# aquifer 200 m wide between bedrock walls and 15 m deep, ten years after
# the leak began; 12.32 years half-life, no sorption.
tritium=(
  --set "title=Tritium release in a buried-valley aquifer"
  --set nx=61 --set ny=41 --set xMin=-20 --set xMax=580 --set yMin=0 --set yMax=200
  --set zValue=1.5 --set simulationTime=3650 --set timeStep=36.5 --set yZoomFactor=1
  --set dispersivityX=5 --set dispersivityY=0.5 --set dispersivityZ=0.05
  --set transportType=2 --set widthFinite=1 --set aquiferWidth=200
  --set depthFinite=1 --set aquiferDepth=15
  --set sourceXBegin=0 --set sourceXEnd=10 --set sourceYBegin=90 --set sourceYEnd=110
  --set sourceZBegin=0 --set sourceZEnd=3
  --set porosity=0.3 --set hydraulicConductivity=15 --set hydraulicGradient=0.002
  --set decayConstant=0.0001541 --set bulkDensity=1800
  --set releaseDuration=730 --set releaseRate=0.001
)
mkdir -p "$out/tritium-valley"
(
  cd "$out/tritium-valley"
  wysk "${tritium[@]}" --model velmor --levels 1,2,5,10,20 --display contour \
    --report tritium.rep --grid tritium.grd --export tritium.png --save tritium.wtf
)
echo "examples in $out"
