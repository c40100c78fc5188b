#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build/game
exec ./brasswillow
