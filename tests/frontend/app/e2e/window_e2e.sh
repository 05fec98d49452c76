#!/usr/bin/env bash
# End-to-end run of the real wysk window in an X server: Xvfb is started here,
# the window is driven with xdotool, and the screen is compared with the
# batch program's off-screen drawing of the same state. Skipped (exit 77)
# where Xvfb, xdotool, ImageMagick or Debian's python3 with numpy are missing.
# Usage: window_e2e.sh WYSK_BINARY
set -euo pipefail
wysk=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import numpy' 2>/dev/null || { echo "python3-numpy not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
"$here/with_xvfb.sh" /usr/bin/python3 "$here/window_e2e.py" "$wysk" "$work"
