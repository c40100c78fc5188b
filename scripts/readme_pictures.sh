#!/usr/bin/env bash
# Makes the pictures README shows with the built game: the title, the
# village, the party menu and a battle (docs/readme_pictures.replay, played
# by the replay driver), and the village as the data checker's --render
# draws it. Usage: scripts/readme_pictures.sh [BUILD_DIR] [OUT_DIR]
# (defaults: build, docs). The test readme_pictures_are_current runs it into
# a scratch folder and compares.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$root/build}" && pwd)"
out_dir="${2:-$root/docs}"
mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"
game_dir="$build_dir/game"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The replay driver plays in a working directory of its own whose
# "Brasswillow" is the built data: no settings or slot files from elsewhere.
ln -s "$game_dir/Brasswillow" "$work/Brasswillow"
(cd "$work" && "$game_dir/brasswillow-replay" "$root/docs/readme_pictures.replay" >replay.log 2>&1) || {
  cat "$work/replay.log" >&2
  exit 1
}
for name in title village menu battle; do cp "$work/$name.png" "$out_dir/$name.png"; done

"$game_dir/brasswillow-check" --render "$work/maps" "$game_dir/Brasswillow" >"$work/check.log" 2>&1 || {
  cat "$work/check.log" >&2
  exit 1
}
cp "$work/maps/02_village_06_info.png" "$out_dir/02_village_06_info.png"
echo "README pictures written to $out_dir"
