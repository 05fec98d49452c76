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
cleanup() {
  [ -n "${wysk_pid:-}" ] && kill "$wysk_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# -displayfd picks a free display number and writes it once the server is up.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM
export LC_ALL=C
/usr/bin/python3 "$here/window_e2e.py" "$wysk" "$work"
