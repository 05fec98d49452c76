#!/usr/bin/env bash
# Static analysis of the sources with cppcheck; skipped (exit 77) where the
# tool is not installed.
set -u
root=$1
command -v cppcheck >/dev/null 2>&1 || { echo "cppcheck not installed: skipped"; exit 77; }
exec cppcheck --quiet --enable=warning,portability --inline-suppr --std=c++20 --language=c++ \
  --error-exitcode=1 -I "$root" "$root/solver" "$root/frontend"
