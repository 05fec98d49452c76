#!/usr/bin/env bash
# End-to-end run of Edit › Copy As in the real wysk window: Xvfb is started
# here, the commands are chosen with xdotool, and what the X clipboard then
# offers is read with xclip, as other programs would read it. Skipped (exit
# 77) where Xvfb, xdotool, xclip, ImageMagick, libemf2svg or Debian's
# python3 with numpy are missing.
# Usage: clipboard_e2e.sh WYSK_BINARY
set -euo pipefail
wysk=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool xclip convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import numpy' 2>/dev/null || { echo "python3-numpy not installed: skipped"; exit 77; }
/usr/bin/python3 -c 'import ctypes.util, sys; sys.exit(ctypes.util.find_library("emf2svg") is None)' ||
  { echo "libemf2svg not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
"$here/with_xvfb.sh" /usr/bin/python3 "$here/clipboard_e2e.py" "$wysk" "$work"
