#!/usr/bin/env bash
# The pictures in docs/ are what scripts/readme_pictures.sh makes with this
# build: run it into a scratch folder and compare byte for byte.
# Usage: tests/readme_pictures_check.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1"
build_dir="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$source_dir/scripts/readme_pictures.sh" "$build_dir" "$out" >/dev/null || exit 1
stale=0
for name in title village menu battle 02_village_06_info; do
  if ! cmp -s "$out/$name.png" "$source_dir/docs/$name.png"; then
    echo "docs/$name.png is not what the game draws now: run scripts/readme_pictures.sh" >&2
    stale=1
  fi
done
exit $stale
