#!/usr/bin/env bash
# Opens the real game window on a virtual display, checks its title and that
# the title screen is drawn, takes a screenshot, then closes the game.
# Usage: scripts/window_check.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
game_dir="$build_dir/game"
shot="$build_dir/window-check.png"
work=$(mktemp -d)
failed=0
fail() { echo "window check: $*" >&2; failed=1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
sleep 1

# A scratch working directory, so the check never touches real saves.
ln -s "$(cd "$game_dir" && pwd)/Brasswillow" "$work/Brasswillow"
(cd "$work" && DISPLAY="$display" SDL_AUDIODRIVER=dummy exec "$OLDPWD/$game_dir/brasswillow") &
game=$!

if ! window=$(DISPLAY="$display" timeout 20 xdotool search --sync --name "^Brasswillow Ver1.06$" | head -n 1); then
  fail "no window titled 'Brasswillow Ver1.06' appeared"
else
  # The title fades in over a few seconds, longer on a busy machine: look
  # twice a second for up to 20 s until something is drawn.
  mean=0
  for _ in $(seq 40); do
    sleep 0.5
    DISPLAY="$display" import -window root "$shot" 2>/dev/null || continue
    mean=$(convert "$shot" -format '%[fx:mean]' info: 2>/dev/null || echo 0)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' && break
  done
  [ -f "$shot" ] || fail "could not take a screenshot"
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || fail "the window looks empty (mean brightness $mean)"
  echo "window check: screenshot in $shot (mean brightness $mean)"
fi

# Closing the game: SDL turns the termination signal into a quit request, the
# same path as closing the window.
kill -TERM "$game" 2>/dev/null
wait "$game"
status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status when closed"

if [ "$failed" -eq 0 ]; then echo "window: 1 passed, 0 failed"; else echo "window: 0 passed, 1 failed"; exit 1; fi
