#!/usr/bin/env bash
# The installed game: `cmake --install BUILD` into a temporary prefix lays
# out the programs, the data directory with its font, the menu entry and the
# icon; the installed game, started from an empty folder, reads its data from
# where it is installed and keeps the player's files in
# $XDG_DATA_HOME/brasswillow (~/.local/share/brasswillow without it), and
# the folder it was started from stays empty.
#   tests/install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "install_check: $*" >&2; exit 1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

# ---- the install tree
for f in bin/brasswillow bin/brasswillow-replay bin/brasswillow-check; do
  [ -x "$prefix/$f" ] || fail "$f is not installed"
done
for f in data/BGM.csv paint/00Save/title.jpg font/VL-Gothic-Regular.ttf font/COPYRIGHT.txt; do
  [ -f "$prefix/share/brasswillow/$f" ] || fail "share/brasswillow/$f is not installed"
done
for f in SystemFile.dat Slot1.bin Log.txt; do
  [ ! -e "$prefix/share/brasswillow/$f" ] || fail "the build's $f is installed with the data"
done
desktop="$prefix/share/applications/brasswillow.desktop"
[ -f "$desktop" ] || fail "no menu entry"
grep -qx 'Exec=brasswillow' "$desktop" || fail "the menu entry does not start brasswillow"
grep -qx 'Icon=brasswillow' "$desktop" || fail "the menu entry names no icon"
grep -qx 'Type=Application' "$desktop" || fail "the menu entry is not an application"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/brasswillow.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian numbers at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w x $h" = "$size x $size" ] || fail "the ${size}x${size} icon is $w x $h"
done

# ---- the options
"$prefix/bin/brasswillow" --version | grep -q '^brasswillow [0-9]' || fail "--version"
"$prefix/bin/brasswillow" --help | grep -q -- '--data DIR' || fail "--help"
set +e
"$prefix/bin/brasswillow" --no-such-option 2> "$tmp/usage"
status=$?
set -e
[ "$status" = 2 ] || fail "a bad option exits with $status, not 2"
grep -q '^usage: brasswillow' "$tmp/usage" || fail "a bad option prints no usage line"

# ---- the installed checker and replay driver read the installed data
mkdir -p "$tmp/tools"
(cd "$tmp/tools" && "$prefix/bin/brasswillow-check" > /dev/null 2> "$tmp/check") ||
  fail "the installed data does not pass the installed checker: $(cat "$tmp/check")"
grep -q "in $prefix/share/brasswillow\$" "$tmp/check" || fail "the installed checker did not check the installed data"
printf 'wait 30\nshot title.png\nexpect scene 0\n' > "$tmp/tools/title.replay"
(cd "$tmp/tools" && "$prefix/bin/brasswillow-replay" title.replay > /dev/null) || fail "the installed replay driver"
[ -s "$tmp/tools/title.png" ] || fail "the installed replay driver wrote no shot"

# ---- the installed game and the player's folder
# Runs the installed game from an empty folder with the environment given
# until it has written its log (a key map line it cannot read), then ends it
# as closing the window does (SDL turns a termination signal into the same
# quit); USER_FOLDER must get the log.
play_once() {
  local user_folder="$1"; shift
  local start="$tmp/start"
  rm -rf "$start"; mkdir -p "$start" "$user_folder"
  printf 'Z = NoSuchKey\n' > "$user_folder/KeyConfig.txt"
  (cd "$start" && exec env "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/brasswillow" \
     > "$tmp/out" 2>&1) &
  game_pid=$!
  for _ in $(seq 300); do
    [ -s "$user_folder/Log.txt" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$game_pid" 2>/dev/null || true
  set +e
  wait "$game_pid"
  status=$?
  set -e
  game_pid=""
  [ "$status" = 0 ] || { cat "$tmp/out" >&2; fail "the installed game ended with $status"; }
  grep -q "KeyConfig.txt line 1: unknown key 'NoSuchKey'" "$user_folder/Log.txt" ||
    fail "the game did not read $user_folder/KeyConfig.txt or log there"
  [ "$(wc -c < "$user_folder/SystemFile.dat")" = 18 ] || fail "no first settings file in $user_folder"
  [ -z "$(ls -A "$start")" ] || fail "the folder the game was started from is not empty: $(ls -A "$start")"
}
play_once "$tmp/xdg/brasswillow" HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg"
[ ! -e "$tmp/home/.local" ] || fail "with XDG_DATA_HOME the game wrote to ~/.local"
play_once "$tmp/home2/.local/share/brasswillow" HOME="$tmp/home2" XDG_DATA_HOME=
echo "install_check: the install tree and the player's folder are as they should be"
