#!/usr/bin/env bash
# The Debian package: its dependencies, its files, and the installed programs
# at work. The package is unpacked into a scratch root (dpkg -x, no root
# rights needed); the installed wysk runs an example project from another
# directory with the installed velmorw beside it, and the guide lies where
# the window's Help looks for it, ../share/doc/wysk/ from the program.
# Usage: package_test.sh PACKAGE.deb
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch
status=0
fail() { echo "$*" >&2; status=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 \
  fonts-liberation qt6-qpa-plugins; do
  grep -q "\b$needed\b" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
# Every shared library the programs load directly comes from a package the
# package depends on (libuemf, libemf2svg, GDAL: whatever the build links).
for program in wysk velmorw; do
  for soname in $(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # awk reads to the end: leaving early would stop ldconfig with SIGPIPE,
    # which pipefail turns into a failure of the whole test.
    path=$(ldconfig -p | awk -v so="$soname" '$1 == so && /x86-64/ && !found {print $NF; found = 1}')
    # dpkg knows a library by the path it was unpacked to, before or after
    # the /usr merge.
    owner=$( (dpkg -S "$path" || dpkg -S "$(readlink -f "$path")") 2>/dev/null |
      head -n1 | cut -d: -f1 || true)
    [ -n "$owner" ] || { fail "$program needs $soname, which no installed package holds"; continue; }
    grep -q "\b$owner\b" <<<"$depends" || fail "$program needs $soname of $owner: not in $depends"
  done
done
for file in usr/bin/wysk usr/bin/velmorw usr/share/doc/wysk/guide.html \
  usr/share/doc/wysk/screenshots/window-colorcontour.png \
  usr/share/doc/wysk/examples/tce-dry-cleaner/velmor.wtf usr/share/man/man1/wysk.1 \
  usr/share/man/man1/velmorw.1 usr/share/applications/wysk.desktop \
  usr/share/icons/hicolor/scalable/apps/wysk.svg usr/share/mime/packages/wysk-project.xml; do
  [ -f "$root/$file" ] || fail "the package holds no /$file"
done

# A VELMOR run and a report from a directory of the user's, not the package's.
work=$scratch/site
mkdir -p "$work"
cp "$root/usr/share/doc/wysk/examples/tce-dry-cleaner/"{velmor.wtf,wells.csv} "$work/"
(cd "$work" && "$root/usr/bin/wysk" --batch velmor.wtf --points wells.csv --model velmor \
  --measured --report site.rep --export site.png) || fail "the installed wysk failed"
[ -s "$work/vm1.out" ] || fail "the installed wysk ran no solver in the working directory"
cmp -s "$work/site.rep" "$root/usr/share/doc/wysk/examples/tce-dry-cleaner/velmor.rep" ||
  fail "the installed programs give another report than the example's"
(cd "$work" && "$root/usr/bin/velmorw") || fail "the installed velmorw failed on the deck"
[ "$("$root/usr/bin/wysk" --version)" = "wysk $(dpkg-deb -f "$deb" Version)" ] ||
  fail "wysk --version does not name the package's version"
exit $status
