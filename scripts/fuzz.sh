#!/usr/bin/env bash
# Fuzzing campaigns against the game's readers: libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, built with clang into
# build-fuzz/ (the normal build is not touched).
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  time per target (default 10)
#   TARGET   targets to run (default: all of them, see fuzz/CMakeLists.txt)
# Environment: FUZZ_JOBS campaigns at a time (default 2), FUZZ_BUILD_DIR
# (default build-fuzz), FUZZ_ARGS extra libFuzzer options, FUZZ_BUILT=1 when
# FUZZ_BUILD_DIR is already built with its targets (scripts/test.sh builds
# build-check/, the sanitizer tests and the fuzz targets in one).
#
# Each target first replays its regression corpus fuzz/regressions/TARGET/
# (inputs that once found a fault), then fuzzes from its seeds (the demo
# data), the regressions and its own growing corpus in
# build-fuzz/fuzz/corpus/TARGET/. A finding (crash, sanitizer report, failed
# check, leak, timeout, memory limit) fails the script; its input is copied
# into fuzz/regressions/TARGET/ to be fixed and kept.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
build_dir="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_JOBS:-2}"

if [ "${FUZZ_BUILT:-0}" != 1 ]; then
  BRASSWILLOW_FUZZ_TOOLS=1 BUILD_DIR="$build_dir" BUILD_TARGET=fuzz CC=clang CXX=clang++ \
    CMAKE_EXTRA_ARGS="-DBRASSWILLOW_FUZZ=ON -DBRASSWILLOW_TESTS=OFF -DBRASSWILLOW_BENCH=OFF" \
    bash scripts/setup.sh
fi

bin_dir="$build_dir/fuzz/bin"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(ls "$bin_dir" | sort)
fi
for t in "${targets[@]}"; do
  [ -x "$bin_dir/$t" ] || { echo "fuzz: no target '$t' (see fuzz/CMakeLists.txt)" >&2; exit 2; }
done

# A small quarantine and no fill of new blocks: freed memory is reused soon,
# so a run does not fault in fresh pages, several times the executions a
# second. Use after free is still caught within the quarantine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=10}"

logs="$build_dir/fuzz/logs"
mkdir -p "$logs"

# One target: replay, campaign, summary. Exit status 0 when nothing was found.
run_target() {
  local t=$1
  local bin="$bin_dir/$t"
  local regressions="fuzz/regressions/$t"
  local corpus="$build_dir/fuzz/corpus/$t"
  local artifacts="$build_dir/fuzz/artifacts/$t"
  local log="$logs/$t.log"
  mkdir -p "$regressions" "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  # The game's own messages about bad data would fill the log: the target's
  # standard output and error are closed (libFuzzer and the sanitizers keep
  # theirs).
  local common=(-close_fd_mask=3 -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024
                "-artifact_prefix=$artifacts/")
  local status=0
  local found=()
  mapfile -t found < <(find "$regressions" -type f | sort)
  if [ ${#found[@]} -gt 0 ]; then
    "$bin" "${common[@]}" "${found[@]}" >"$log" 2>&1 || status=$?
  else
    : >"$log"
  fi
  if [ $status -eq 0 ]; then
    # shellcheck disable=SC2086
    "$bin" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 ${FUZZ_ARGS:-} \
      "$corpus" "$build_dir/fuzz/seeds/$t" "$regressions" >>"$log" 2>&1 || status=$?
  fi
  local runs cov corp rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  corp=$(find "$corpus" -type f | wc -l)
  if [ $status -eq 0 ]; then
    echo "fuzz $t: ok, ${runs:-0} runs in ${seconds} s (${rate:-0}/s), ${cov:-cov: ?}, corpus $corp"
    return 0
  fi
  local kept=()
  for a in "$artifacts"/*; do
    [ -f "$a" ] || continue
    cp "$a" "$regressions/"
    kept+=("$regressions/$(basename "$a")")
  done
  echo "fuzz $t: FAILED (exit $status); input kept as ${kept[*]:-(none)}; log $log"
  grep -E -A 12 '==fuzz check failed==|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log" | head -n 40 | sed 's/^/    /' || true
  return 1
}

passed=0
failed=0
running=0
results="$logs/results"
: >"$results"
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  ( if run_target "$t"; then echo "ok $t" >>"$results"; else echo "failed $t" >>"$results"; fi ) &
  running=$((running + 1))
done
wait
passed=$(grep -c '^ok ' "$results" || true)
failed=$(grep -c '^failed ' "$results" || true)
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
