#!/usr/bin/env bash
# Runs a command in a fresh X server of its own (Xvfb on a free display,
# 1280x1024, 24-bit), then stops the server. Usage: with_xvfb.sh COMMAND...
set -euo pipefail
state=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT
# -displayfd picks a free display number and writes it once the server is up.
exec 3>"$state/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.05; done
[ -s "$state/display" ] || { echo "Xvfb did not start"; cat "$state/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$state/display")"
unset QT_QPA_PLATFORM
"$@"
