#!/usr/bin/env bash
# Opens the real game window on a virtual display, checks its title and that
# the title screen is drawn, takes a screenshot, then toggles full screen
# and back with no window manager (Alt+Enter) and again under openbox (F11),
# checking each time that the whole title picture is shown: scaled
# to fit the display in full screen, as it was in the window after coming
# back. Then it closes the game. Last, a recorded run: the game started with
# --record is played a little with xdotool and closed; its record played
# back headless by the replay driver gives the same state.
# Usage: scripts/window_check.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
game_dir="$build_dir/game"
shot="$build_dir/window-check.png"
work=$(mktemp -d)
failed=0
checks=0
fail() { echo "window check: $*" >&2; failed=1; }

# A display twice the game's width: full screen is the picture at twice its
# size, 1280 x 960, with black bands of 32 rows above and below.
screen_w=1280
screen_h=1024
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
wm=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display"

# Pixels that differ between two pictures of one size (a little fuzz for
# rounding), or "x" when they cannot be compared.
differing() {
  local out
  out=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1)
  if [[ "$out" =~ ^[0-9.e+]+$ ]]; then awk -v n="$out" 'BEGIN { printf "%d\n", n }'; else echo x; fi
}
mean_of() { convert "$1" -format '%[fx:mean]' info: 2>/dev/null || echo 0; }

# The game window's own picture: the title as the game draws it, 640 x 480.
window_shot() { import -window "$window" "$1" 2>/dev/null; }

# The title fully drawn in the window: taken again until two pictures in a
# row agree (the fade-in is over), for up to 20 s on a busy machine.
take_reference() {
  local mean=0 i
  rm -f "$work/ref.png"
  for i in $(seq 40); do
    sleep 0.5
    window_shot "$work/now.png" || continue
    mean=$(mean_of "$work/now.png")
    if awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' && [ -f "$work/ref.png" ] &&
       [ "$(differing "$work/now.png" "$work/ref.png")" = 0 ]; then
      return 0
    fi
    cp "$work/now.png" "$work/ref.png"
  done
  fail "the title never settled in the window (mean brightness $mean)"
  return 1
}

# Presses KEY; the whole display must show the title at twice its size in
# the middle, black bands above and below, nothing else.
check_full() {
  local key=$1 setup=$2 i n=x
  xdotool key --window "$window" "$key"
  for i in $(seq 15); do
    sleep 0.3
    import -window root "$work/root.ppm" 2>/dev/null || continue
    n=$(differing "$work/root.ppm" "$work/full.ppm")
    [ "$n" = 0 ] && break
  done
  checks=$((checks + 1))
  if [ "$n" != 0 ]; then
    convert "$work/root.ppm" "$build_dir/window-check-full.png"
    fail "$setup, $key: full screen does not show the whole title scaled to fit ($n pixels differ;" \
         "see $build_dir/window-check-full.png)"
  fi
}

# Presses KEY again; the window must show the whole title as before.
check_window() {
  local key=$1 setup=$2 i n=x
  xdotool key --window "$window" "$key"
  for i in $(seq 15); do
    sleep 0.3
    window_shot "$work/back.ppm" || continue
    n=$(differing "$work/back.ppm" "$work/ref.png")
    [ "$n" = 0 ] && break
  done
  checks=$((checks + 1))
  if [ "$n" != 0 ]; then
    convert "$work/back.ppm" "$build_dir/window-check-back.png"
    fail "$setup, $key: back in the window the title is not shown whole ($n pixels differ;" \
         "see $build_dir/window-check-back.png)"
  fi
}

# A scratch working directory, so the check never touches real saves.
ln -s "$(cd "$game_dir" && pwd)/Brasswillow" "$work/Brasswillow"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$OLDPWD/$game_dir/brasswillow") &
game=$!

if ! window=$(timeout 20 xdotool search --sync --name "^Brasswillow Ver1.06$" | head -n 1); then
  fail "no window titled 'Brasswillow Ver1.06' appeared"
elif take_reference; then
  cp "$work/ref.png" "$shot"
  convert -size ${screen_w}x${screen_h} xc:black \( "$work/ref.png" -sample 200% \) -geometry +0+32 -composite \
    "$work/full.ppm"
  echo "window check: screenshot in $shot (mean brightness $(mean_of "$shot"))"
  check_full alt+Return "no window manager"
  check_window alt+Return "no window manager"
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    xdotool windowactivate --sync "$window" 2>/dev/null
    check_full F11 "openbox"
    check_window F11 "openbox"
  else
    echo "window check: openbox is not installed; full screen checked without a window manager only"
  fi
  echo "window check: full screen and back checked $checks times"
fi

# Closing the game: SDL turns the termination signal into a quit request, the
# same path as closing the window.
kill -TERM "$game" 2>/dev/null
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status when closed"

# A recorded run and its playback: each in a fresh working directory, so
# both start from the same (no) settings and slot files.
record_check() {
  local rec="$work/rec" play="$work/play" window i
  mkdir -p "$rec" "$play"
  ln -s "$(cd "$game_dir" && pwd)/Brasswillow" "$rec/Brasswillow"
  ln -s "$(cd "$game_dir" && pwd)/Brasswillow" "$play/Brasswillow"
  (cd "$rec" && SDL_AUDIODRIVER=dummy exec "$OLDPWD/$game_dir/brasswillow" --record run.replay) >"$work/rec.log" 2>&1 &
  game=$!
  if ! window=$(timeout 20 xdotool search --sync --name "^Brasswillow Ver1.06$" | head -n 1); then
    fail "record: no game window appeared"
    return
  fi
  # Into the opening, a stretch of it fast-forwarded, on through its lines.
  sleep 2
  xdotool key --window "$window" z
  sleep 1
  xdotool keydown --window "$window" Tab
  sleep 1.5
  xdotool keyup --window "$window" Tab
  for i in 1 2 3; do
    sleep 0.7
    xdotool key --window "$window" z
  done
  sleep 1
  kill -TERM "$game" 2>/dev/null
  wait "$game"
  game=""
  if [ ! -s "$rec/run.replay" ] || [ ! -s "$rec/run.replay.json" ]; then
    fail "record: the game wrote no record ($(tail -n 1 "$work/rec.log"))"
    return
  fi
  cp "$rec/run.replay" "$play/play.replay"
  echo "state play.json" >>"$play/play.replay"
  if ! (cd "$play" && "$OLDPWD/$game_dir/brasswillow-replay" play.replay >"$work/play.log" 2>&1); then
    fail "record: the replay driver did not play the record back ($(tail -n 1 "$work/play.log"))"
    return
  fi
  if ! cmp -s "$rec/run.replay.json" "$play/play.json"; then
    cp "$rec/run.replay" "$rec/run.replay.json" "$play/play.json" "$build_dir/" 2>/dev/null
    fail "record: played back, the state differs from the recorded run's (see $build_dir/run.replay*, play.json)"
    return
  fi
  echo "window check: a recorded run ($(grep -c '' "$rec/run.replay") lines) played back to the same state"
}
record_check

if [ "$failed" -eq 0 ]; then echo "window: 1 passed, 0 failed"; else echo "window: 0 passed, 1 failed"; exit 1; fi
