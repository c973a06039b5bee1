#!/usr/bin/env bash
# Runs a test binary through SDL's OpenGL renderer: on an X server of its own (Xvfb, where
# Mesa's OpenGL on the CPU stands in for a GPU), with the renderer forced, since the game
# would otherwise take the software renderer on a machine without a GPU.
#   gl_run.sh TEST-BINARY [its arguments]
set -uo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipping (scripts/setup installs it)"
  exit 77
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-gl-XXXXXX")"
# -noreset: without it the server resets whenever its last client leaves and refuses the
# next test's connection for a moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
display=""
for _ in $(seq 100); do
  display="$(tr -dc 0-9 <"$work/display")"
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy "$@"
