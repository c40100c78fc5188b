#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  - the normal build (build/): ctest, then the unit tests three times more as
#    one process in shuffled order;
#  - the check build (build-check/, clang): the same tests under
#    AddressSanitizer and UndefinedBehaviorSanitizer, and the libFuzzer
#    targets of fuzz/ from the same compiled game; it copies the normal
#    build's data directory instead of running the content generators again;
#  - the window check under a virtual display;
#  - short fuzzing campaigns (after replaying the inputs that once found a
#    fault).
# Stages that need different things run side by side where the two cores
# would idle; the output of a stage run beside another is shown when it ends.
# At the end a table gives each stage's wall time and result.
set -uo pipefail
cd "$(dirname "$0")/.."
export BRASSWILLOW_WINDOW_TESTS=1 BRASSWILLOW_FUZZ_TOOLS=1
check_dir=build-check
logs=$(mktemp -d)
started=$(date +%s.%N)

names=()
secs=()
results=()
since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }'; }
record() {
  names+=("$1")
  secs+=("$2")
  if [ "$3" -eq 0 ]; then results+=(ok); else results+=("FAILED (exit $3)"); fi
}
table() {
  local i failed=0
  echo
  echo "stage                 wall s  result"
  for i in "${!names[@]}"; do
    printf '%-20s %7s  %s\n' "${names[$i]}" "${secs[$i]}" "${results[$i]}"
    [ "${results[$i]}" = ok ] || failed=1
  done
  printf '%-20s %7s  %s\n' "total (no packages)" "$(since "$build_started")" \
    "$([ "$failed" -eq 0 ] && echo ok || echo FAILED)"
  rm -rf "$logs"
}
build_started=$started
trap table EXIT

# Runs a stage in the foreground: run NAME COMMAND...
run() {
  local name=$1 t0 status=0
  shift
  echo "=== $name"
  t0=$(date +%s.%N)
  "$@" || status=$?
  record "$name" "$(since "$t0")" "$status"
  return "$status"
}
# Starts a stage in the background, its output into a log: start NAME COMMAND...
declare -A pids
start() {
  local name=$1
  shift
  echo "=== $name (started, shown when it ends)"
  ( t0=$(date +%s.%N); status=0
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$(since "$t0") $status" >"$logs/$name.result" ) &
  pids[$name]=$!
}
# Waits for a stage started with start, shows its output: finish NAME
finish() {
  local name=$1 s status
  wait "${pids[$name]}"
  echo "=== $name (ended)"
  cat "$logs/$name.log"
  read -r s status <"$logs/$name.result"
  record "$name" "$s" "$status"
  return "$status"
}
failures=0
fail() { failures=$((failures + 1)); }
give_up() { echo "test: stage '$1' failed; the stages after it need it and did not run" >&2; exit 1; }

run packages bash scripts/setup.sh packages || give_up packages
build_started=$(date +%s.%N)
run build bash scripts/setup.sh || give_up build

# The check build: clang, the sanitizers, libFuzzer's coverage on the game
# (the tests run with it too) and the fuzz targets; the normal build's data.
# Line tables are all the sanitizers' reports need.
check_build() {
  local flags="-O2 -gline-tables-only -DNDEBUG"
  CC=clang CXX=clang++ cmake -S . -B "$check_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" \
    -DBRASSWILLOW_SANITIZE=ON -DBRASSWILLOW_FUZZ=ON -DBRASSWILLOW_BENCH=OFF \
    "-DBRASSWILLOW_DATA_FROM=$PWD/build/game/Brasswillow" >/dev/null &&
  cmake --build "$check_dir" -j"$(nproc)" --target all fuzz
}
start check-build check_build

run tests bash -c 'cd build && ctest --output-on-failure -j2' || fail
# The unit tests once more as one process in shuffled order, three seeds side
# by side: no test may depend on what another one left behind. The long
# scripted plays are left out of these runs: they play in a replay driver
# process of their own, which no order of tests can reach, and they took
# most of each run.
long_plays='Playthrough.*:DemoGroupReplay.*:DemoFieldReplay.*'
shuffled() {
  local seed status=0 p=()
  for seed in 1 2 3; do
    (cd build/tests && exec ./brasswillow_tests --gtest_shuffle --gtest_random_seed=$seed --gtest_brief=1 \
       "--gtest_filter=-$long_plays") \
      >"$logs/shuffled-$seed.log" 2>&1 &
    p+=($!)
  done
  for seed in 1 2 3; do
    wait "${p[$((seed - 1))]}" || status=1
    echo "--- seed $seed"
    cat "$logs/shuffled-$seed.log"
  done
  return $status
}
run shuffled shuffled || fail

finish check-build || give_up check-build
run sanitizer-tests bash -c "cd $check_dir && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2" || fail

# The window check sleeps most of the time: it runs beside the fuzzing
# campaigns, which take the time they are given whatever else runs (and give
# way to it).
start window bash scripts/window_check.sh build
run fuzz env FUZZ_BUILD_DIR="$check_dir" FUZZ_BUILT=1 nice -n 10 bash scripts/fuzz.sh || fail
finish window || fail

[ "$failures" -eq 0 ]
