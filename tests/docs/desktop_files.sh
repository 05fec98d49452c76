#!/usr/bin/env bash
# The desktop's files: the menu entry passes desktop-file-validate, and once
# the MIME type and the menu entry are installed (into a scratch XDG data
# folder) an example project is "application/x-wysk-project" and that type
# opens with wysk.
# Usage: desktop_files.sh PACKAGING_DIR PROJECT.wtf
# Exits 77 (skipped) when desktop-file-utils or xdg-utils are missing.
set -euo pipefail
packaging=$(cd "$1" && pwd) project=$2
for tool in desktop-file-validate update-desktop-database update-mime-database xdg-mime; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
desktop-file-validate "$packaging/wysk.desktop"
grep -qx 'MimeType=application/x-wysk-project;' "$packaging/wysk.desktop"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$packaging/wysk-project.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" >/dev/null 2>&1
cp "$project" "$scratch/site.wtf"
# Outside a desktop session xdg-mime asks the shared MIME database of
# XDG_DATA_HOME and XDG_DATA_DIRS.
type=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$scratch" \
  xdg-mime query filetype "$scratch/site.wtf")
if [ "$type" != application/x-wysk-project ]; then
  echo "xdg-mime gives \"$type\" for a project file" >&2
  exit 1
fi
mkdir -p "$scratch/applications"
cp "$packaging/wysk.desktop" "$scratch/applications/"
update-desktop-database "$scratch/applications"
opener=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$scratch" \
  XDG_DATA_DIRS="$scratch:/usr/share" xdg-mime query default application/x-wysk-project)
if [ "$opener" != wysk.desktop ]; then
  echo "a project file opens with \"$opener\", not with wysk.desktop" >&2
  exit 1
fi
