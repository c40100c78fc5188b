#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (only what is missing) and
# configures and builds the game into build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libsdl2-ttf-dev libfontconfig-dev fonts-vlgothic libgtest-dev libbenchmark-dev)
if [ "${BRASSWILLOW_WINDOW_TESTS:-0}" = 1 ]; then
  packages+=(xvfb xauth xdotool imagemagick openbox)
fi
# The fuzz build (scripts/fuzz.sh): clang with libFuzzer and the sanitizers.
if [ "${BRASSWILLOW_FUZZ_TOOLS:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# "setup.sh packages": only the packages, no build.
[ "${1:-}" = packages ] && exit 0

build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
