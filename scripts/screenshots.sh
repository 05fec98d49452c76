#!/usr/bin/env bash
# Makes the screenshots of docs/screenshots/ from the program itself, in an X
# server of its own, and the example sites' pictures from the command line
# (needs Xvfb, xdotool, ImageMagick and Debian's python3 with numpy;
# scripts/install.sh installs them). Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LC_ALL=C
"$root/tests/frontend/app/e2e/with_xvfb.sh" \
  /usr/bin/python3 "$root/scripts/screenshots.py" "$root/build/bin" "$root/docs/screenshots"
echo "screenshots in $root/docs/screenshots"
# The guide also shows the example sites' pictures, which their script draws.
bash "$root/scripts/make_examples.sh" "$root/build/bin" "$root/examples"
