#!/usr/bin/env bash
# The example projects are what scripts/make_examples.sh makes with this
# build: every text file byte for byte, each picture drawn, and each project
# file the same project. A project file also stores its own name and the
# directories it was saved from, so both projects are opened and saved again
# under one name in one directory before they are compared.
# Usage: examples_match.sh SOURCE_DIR BIN_DIR
set -euo pipefail
src=$(cd "$1" && pwd) bin=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$src/scripts/make_examples.sh" "$bin" "$scratch" >/dev/null 2>"$scratch/errors" || {
  cat "$scratch/errors" >&2
  exit 1
}
status=0
for example in tce-dry-cleaner heat-pump tritium-valley; do
  if ! diff -r -q -x '*.png' -x '*.wtf' -x README.md "$src/examples/$example" \
    "$scratch/$example"; then
    echo "examples/$example differs from what scripts/make_examples.sh makes now:" \
      "run it and look at the changes" >&2
    status=1
  fi
  for project in "$src/examples/$example"/*.wtf; do
    name=$(basename "$project")
    mkdir -p "$scratch/resaved"
    (
      cd "$scratch/resaved"
      "$bin/wysk" --batch "$project" --save "$name" 2>/dev/null
      mv "$name" "committed-$name"
      "$bin/wysk" --batch "$scratch/$example/$name" --save "$name" 2>/dev/null
      cmp -s "committed-$name" "$name"
    ) || {
      echo "examples/$example/$name is not the project that scripts/make_examples.sh makes now" >&2
      status=1
    }
  done
  for picture in "$src/examples/$example"/*.png; do
    name=$(basename "$picture")
    if [ "$(head -c 8 "$scratch/$example/$name" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
      echo "examples/$example/$name was not drawn" >&2
      status=1
    fi
  done
done
exit $status
