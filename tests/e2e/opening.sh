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
wait_for opening-picture 30 shows_picture 111
picture_brightness=$(brightness 0 0 1024 768)
darkened() { [ "$(brightness 0 0 1024 768)" -lt $((picture_brightness * 3 / 4)) ] && ! shows_picture 112; }
wait_for opening-darkened 15 darkened
wait_for title 15 shows_picture 112
titled=$(now_ms)
[ $((titled - started)) -ge 2400 ] || fail "the title came $((titled - started)) ms after the start: the opening was cut short"
check title-marker-on-continue title_marker_on 1
check title-labels title_labels_shown
end_game

# Skipped by a click while the picture shows: from then on every screen is either the
# undimmed picture or the title.
start_game
wait_for opening-picture-again 30 shows_picture 111
clicked=$(now_ms)
click 512 384
while true; do
  snap || fail "could not take a screenshot"
  shows_picture 112 >/dev/null && break
  shows_picture 111 >/dev/null || { keep after-click; fail "the opening went on after the click"; }
  [ $(($(now_ms) - clicked)) -lt 5000 ] || fail "no title menu 5 s after the click"
  sleep 0.05
done
keep title-after-click
check skipped-title-marker-on-continue title_marker_on 1

# Z on CONTINUE: the stage select, with the first stage's picture.
press_until stage-select z stage_menu_on 0
check stage-picture shows_picture 114
end_game

pass "the opening ran whole in $((titled - started)) ms, a click skipped it, the title marker stood on CONTINUE"
