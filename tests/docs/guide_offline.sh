#!/usr/bin/env bash
# The rendered guide opens offline from where it is installed: every picture
# it shows is a file beside it, and it loads nothing from the network.
# Usage: guide_offline.sh DOC_DIR (the folder that holds guide.html)
set -euo pipefail
doc=$1
guide="$doc/guide.html"
[ -f "$guide" ] || { echo "no rendered guide at $guide" >&2; exit 1; }
status=0
pictures=$(grep -o '<img src="[^"]*"' "$guide" | sed 's/<img src="//; s/"$//')
[ -n "$pictures" ] || { echo "the guide shows no pictures" >&2; status=1; }
for picture in $pictures; do
  [ -f "$doc/$picture" ] || { echo "the guide shows $picture, which is not beside it" >&2; status=1; }
done
if grep -Eo '(src|href)="(https?:)?//[^"]*"' "$guide" | grep -v '^href'; then
  echo "the guide loads the files above from the network" >&2
  status=1
fi
exit $status
