#!/usr/bin/env bash
# The real game paging through the gallery as fast as it goes: every event unlocked, the
# text switched off (a new picture on every page), C held from the first event on for a
# while; prints the game's peak resident memory as /proc has it (VmHWM). Uses the
# end-to-end helpers, on a display of its own.
#   bench/gallery_memory.sh GAME E2E_TOOLS MEDIA WORK [seconds, default 60]
source "$(dirname "$0")/../tests/e2e/lib.sh"
seconds=${5:-60}
e2e_begin "$1" "$2" "$3" "$4"

perl -e 'print pack("l<100", (1) x 9, (0) x 91)' >"$play/Save/CG.dat"
start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until gallery z gallery_on 0 0
click 905 515                     # "ﾃｷｽﾄ無し": pictures only
press_until on-first-event Down gallery_on 50 115
press z
xdotool keydown --window "$window" c
for _ in $(seq "$seconds"); do
  game_running || break
  sleep 1
done
xdotool keyup --window "$window" c
game_running || fail "the game ended while paging"
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
echo "Gallery, pictures only, C held ${seconds} s: peak resident $((peak_kb / 1024)) MB"
echo "SUMMARY gallery_peak_kb $peak_kb"
end_game
exit 0
