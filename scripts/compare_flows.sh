#!/usr/bin/env bash
# Plays the title, configuration, opening, slot-load and ending flows with an
# earlier revision of the game and with this build, and compares them frame
# by frame (tests/flows/compare_flows.py). The earlier revision is built in a
# scratch directory; this build must exist in build/.
# Usage: scripts/compare_flows.sh [REVISION] (default: the last revision
# before the shell was reworked, with the replay driver's story command)
set -euo pipefail
cd "$(dirname "$0")/.."
revision="${1:-cb39dbb}"
work=$(mktemp -d)
trap 'git worktree remove --force "$work/src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git worktree add -q --detach "$work/src" "$revision"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASSWILLOW_TESTS=OFF \
  -DBRASSWILLOW_BENCH=OFF >/dev/null
cmake --build "$work/build" -j"$(nproc)" --target brasswillow-replay game_data >/dev/null
python3 tests/flows/compare_flows.py "$work/build/game" build/game
