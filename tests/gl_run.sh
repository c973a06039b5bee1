#!/usr/bin/env bash
# Runs a test binary through SDL's OpenGL renderer: on an X server of its own (Xvfb, where
# Mesa's OpenGL on the CPU stands in for a GPU) and a session bus of its own, with the
# renderer forced, since the game would otherwise take the software renderer on a machine
# without a GPU. The binary and the server each lead a process group, ended with the run.
#   gl_run.sh TEST-BINARY [its arguments]
set -uo pipefail
# shellcheck source=tests/desktop_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipping (scripts/setup installs it)"
  exit 77
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-gl-XXXXXX")"
xvfb_pid="" test_pid=""
trap 'trap "" TERM INT HUP; end_group "$test_pid" KILL; end_group "$xvfb_pid"; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT HUP
start_xvfb "$work/xvfb.log" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
in_group env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy "$@"
test_pid=$!
wait "$test_pid"
status=$?
test_pid=""
exit "$status"
