#!/usr/bin/env bash
# The opening as a player meets it. Left alone it holds its picture, darkens it to black and
# only then shows the title menu, whose marker stands on CONTINUE; the 163 frames of that
# cannot pass in less than 2.4 s. A click while the picture shows skips straight to the
# title menu, without the darkening. Z on the title menu at once continues to the stage
# select.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Not skipped: nothing is pressed until the title menu is there.
started=$(now_ms)
start_game
wait_for opening-picture shows_picture 111
picture_brightness=$(brightness 0 0 1024 768)
# The darkening lasts under a second: screenshots are taken as fast as they come and only
# looked at once the title is there. The darkening leads up to the title, so the last 40
# are enough, however long the picture stays; older ones go.
frames=0
while true; do
  frames=$((frames + 1))
  "$grabber" "$window" "$work/frame-$frames.ppm" || fail "could not take a screenshot"
  rm -f "$work/frame-$((frames - 40)).ppm"
  if [ $((frames % 4)) -eq 0 ]; then
    shot="$work/frame-$frames.ppm"
    shows_picture 112 >/dev/null && break
    game_running || fail "the game ended during the opening"
  fi
done
titled=$(now_ms)
darkest=""
for ((k = frames > 40 ? frames - 39 : 1; k <= frames; k++)); do
  shot="$work/frame-$k.ppm"
  shows_picture 112 >/dev/null && continue
  [ "$(brightness 0 0 1024 768)" -lt $((picture_brightness * 3 / 4)) ] && { darkest=$k; keep opening-darkened; break; }
done
[ -n "$darkest" ] || fail "none of $frames screenshots between the picture and the title shows it darkened"
shot="$work/frame-$frames.ppm"
keep title
[ $((titled - started)) -ge 2400 ] || fail "the title came $((titled - started)) ms after the start: the opening was cut short"
check title-marker-on-continue title_marker_on 1
check title-labels title_labels_shown
end_game

# Skipped by a click while the picture shows: from then on every screen is either the
# undimmed picture or the title.
start_game
wait_for opening-picture-again shows_picture 111
click 512 384
while true; do
  snap || fail "could not take a screenshot"
  shows_picture 112 >/dev/null && break
  shows_picture 111 >/dev/null || { keep after-click; fail "the opening went on after the click"; }
  game_running || fail "the game ended after the click"
  sleep 0.05
done
keep title-after-click
check skipped-title-marker-on-continue title_marker_on 1

# Z on CONTINUE: the stage select, with the first stage's picture.
press_until stage-select z stage_menu_on 0
check stage-picture shows_picture 114
end_game

pass "the opening ran whole in $((titled - started)) ms, a click skipped it, the title marker stood on CONTINUE"
