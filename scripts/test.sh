#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal
# build, once built with AddressSanitizer and UndefinedBehaviorSanitizer, the
# window check under a virtual display, and short fuzzing campaigns.
set -euo pipefail
cd "$(dirname "$0")/.."
export BRASSWILLOW_WINDOW_TESTS=1

bash scripts/setup.sh
(cd build && ctest --output-on-failure -j2)
# The unit tests once more as one process in shuffled order: no test may
# depend on what another one left behind.
for seed in 1 2 3; do
  (cd build/tests && ./brasswillow_tests --gtest_shuffle --gtest_random_seed=$seed --gtest_brief=1)
done

BUILD_DIR=build-sanitize CMAKE_EXTRA_ARGS="-DBRASSWILLOW_SANITIZE=ON -DBRASSWILLOW_BENCH=OFF" bash scripts/setup.sh
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2)

bash scripts/window_check.sh build

# Short fuzzing campaigns over every reader of the game (about 10 s each, two
# at a time), after replaying the inputs that once found a fault.
bash scripts/fuzz.sh
