#!/usr/bin/env bash
# End to end: the real game under its own Xvfb, in a fresh working folder whose settings
# ask for the 1024 x 768 window. The window must appear with that client area and caption,
# a real Escape key must end the game with exit code 0, and the settings file must be
# written. A failed run keeps its screenshots and log in the folder it names.
# Usage: escape_ends_game.sh path/to/velmora artifacts-folder
set -uo pipefail

game="$(realpath "$1")"
artifacts="$2"
skip=77

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipping (scripts/setup installs it)"
  exit $skip
fi
for tool in xdotool xwininfo import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup installs it)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e-XXXXXX")"
xvfb_pid=""
game_pid=""
display=""

finish() {
  local status=$1
  if [ "$status" -ne 0 ]; then
    mkdir -p "$artifacts"
    if [ -n "$display" ]; then
      DISPLAY=":$display" import -window root "$artifacts/screen.png" 2>/dev/null &&
        echo "screenshot: $artifacts/screen.png"
    fi
    cp -r "$work/." "$artifacts/" 2>/dev/null
    echo "working folder copied to $artifacts"
  fi
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
  exit "$status"
}

fail() {
  echo "FAIL: $*"
  finish 1
}

# A display of our own: Xvfb picks a free number and tells it through descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  display="$(tr -dc 0-9 <"$work/display")"
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"

# Settings: window size choice 1 (1024 x 768), otherwise the game's own initial record.
mkdir "$work/Save"
{
  printf '\x01\x00\x00\x00'                         # sizeChoice 1
  printf '\x00\x00\x00\x00%.0s' 1 2 3 4             # textMode, musicOff, voiceOff, autoAdvance
  printf '\xd0\x07\x00\x00'                         # autoDelayMs 2000
  printf '\x32\x00\x00\x00'                         # volume 50
  printf '\x01\x00\x00\x00'                         # word 7
  printf '\x00\x00\x00\x00%.0s' $(seq 12)           # words 8-19
} >"$work/Save/Option.Dat"
[ "$(stat -c %s "$work/Save/Option.Dat")" -eq 80 ] || fail "could not prepare Option.Dat"
before="$(stat -c %Y.%s "$work/Save/Option.Dat")"
sleep 1   # so that the rewrite shows in the modification time

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

window=""
retried=0
for _ in $(seq 100); do
  window="$(xdotool search --name '^Velmora Ver1\.00$' 2>/dev/null | head -n 1)"
  [ -n "$window" ] && break
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    # Xvfb now and then refuses a client at first; the game then cannot start (exit 255).
    if [ "$status" -eq 255 ] && [ "$retried" -eq 0 ]; then
      retried=1
      sleep 0.5
      (cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$game") >>"$work/game.log" 2>&1 &
      game_pid=$!
      continue
    fi
    fail "the game ended with exit code $status before its window appeared: $(cat "$work/game.log")"
  fi
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled 'Velmora Ver1.00' appeared"

geometry="$(xwininfo -id "$window")"
width="$(awk '/Width:/ {print $2}' <<<"$geometry")"
height="$(awk '/Height:/ {print $2}' <<<"$geometry")"
[ "$width" = 1024 ] && [ "$height" = 768 ] || fail "client area is ${width} x ${height}, not 1024 x 768"

# Let the game run a moment, then press Escape as a person would: down, held, up.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
import -window "$window" "$work/running.png" 2>/dev/null
xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool keydown --window "$window" Escape
sleep 0.2
# The game may already be gone by now, taking the window with it.
xdotool keyup --window "$window" Escape 2>/dev/null || xdotool keyup Escape 2>/dev/null || true

status=""
for _ in $(seq 100); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    game_pid=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "Escape did not end the game"
[ "$status" -eq 0 ] || fail "the game ended with exit code $status: $(cat "$work/game.log")"

[ "$(stat -c %s "$work/Save/Option.Dat")" -eq 80 ] || fail "Option.Dat is not 80 bytes after the run"
[ "$(stat -c %Y.%s "$work/Save/Option.Dat")" != "$before" ] || fail "Option.Dat was not written"
[ "$(od -An -tu4 -N4 "$work/Save/Option.Dat" | tr -d ' ')" = 1 ] || fail "Option.Dat lost its size choice"

echo "PASS: window ${width} x ${height}, Escape ended the game with 0, Option.Dat written"
finish 0
