#!/usr/bin/env bash
# The manual pages render without a warning, name the version the programs
# print, and describe every option that the programs' --help lists.
# Usage: man_pages.sh MAN_DIR BIN_DIR
set -euo pipefail
man=$(cd "$1" && pwd) bin=$(cd "$2" && pwd)
export LC_ALL=C QT_QPA_PLATFORM=offscreen
status=0
for program in velmorw wysk; do
  page="$man/$program.1"
  warnings=$(groff -ww -man -Tutf8 -z "$page" 2>&1)
  if command -v man >/dev/null; then
    warnings+=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  fi
  if [ -n "$warnings" ]; then
    echo "$page: groff warns:" >&2
    echo "$warnings" >&2
    status=1
  fi
  version=$("$bin/$program" --version)
  if ! grep -q "^\.TH .* \"$version\"" "$page"; then
    echo "$page does not name the version \"$version\" that $program --version prints" >&2
    status=1
  fi
  text=$(groff -man -Tascii -P -cbou "$page" 2>/dev/null)
  for option in $("$bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -- "$option" <<<"$text"; then
      echo "$page does not describe $option, which $program --help lists" >&2
      status=1
    fi
  done
done
# An argument velmorw does not take is refused and starts no run.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
set +e
(cd "$scratch" && "$bin/velmorw" vm1.dat >/dev/null 2>&1)
refused=$?
set -e
if [ "$refused" != 2 ] || [ -e "$scratch/vm1.out" ]; then
  echo "velmorw with an argument ended with $refused or wrote a listing" >&2
  status=1
fi
exit $status
