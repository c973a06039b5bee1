#!/usr/bin/env bash
# A play with pauses, then a play lost. Space opens the pause dialog over the PAUSE banner
# with the marker on "いいえ" and the clock and gauge standing still; Z on "いいえ" goes on
# with the same line; a click on "はい" returns to the stage select with nothing stored.
# At LUNATIC, one wrong letter begins the play (its first line waits for a key), and letting
# the gauge run out then takes the retries one by one, and the fourth time ends the play
# with GAME OVER; Space returns to the stage select, again storing nothing.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t lines < <("$readings" 0)
total=${#lines[@]}
first="${lines[0]}"
[ "${#first}" -gt 6 ] || fail "no usable first line in the first stage"

nothing_stored() {
  [ ! -e "$play/Save/Save.Dat" ] && [ ! -e "$play/Save/CG.dat" ] || fail "a file was stored: $(ls "$play/Save")"
}

start_game
skip_to_title
press_until stage-select z stage_menu_on 0      # CONTINUE, with no records to load
press_until difficulty-menu z difficulty_menu_on 0
press_until typing-screen z counter_shows 0 "$total"
type_text "${first:0:3}" 60
typed_away() { [ "$(white_count 50 610 36 24)" -eq 0 ] && [ "$(white_count 86 610 60 24)" -gt 0 ]; }
wait_for three-letters-typed typed_away

# Paused: banner, dialog with its question, marker on "いいえ"; time stands still.
press_until pause-dialog space dialog_open 352
question_shown() { [ "$(white_count 376 252 264 24)" -gt 50 ]; }
check pause-question question_shown
cp "$shot" "$work/paused.ppm"
sleep 1.5
stands_still() { "$probe" same "$shot" 0 488 384 85 "$work/paused.ppm" 100; }
check clock-and-gauge-stand-still stands_still

# "いいえ" by key: the same line goes on where it stood.
resumed() { ! pause_banner && ! marker_at 352 400 && typed_away; }
press_until resumed z resumed
type_text "${first:3}" 60
wait_for first-line-done counter_shows 1 "$total"

# "はい" by mouse, after the marker has been moved there and back by key.
press_until pause-dialog-again space dialog_open 352
press_until marker-on-yes Right dialog_open 522
press_until marker-back-on-no Left dialog_open 352
click 597 415
wait_for back-on-stage-select stage_menu_on 0
nothing_stored

# LUNATIC, one wrong letter and then no key: the gauge runs out four times.
press_until difficulty-menu-again z difficulty_menu_on 0
press_until normal-chosen Down difficulty_menu_on 1
press_until hard-chosen Down difficulty_menu_on 2
press_until lunatic-chosen Down difficulty_menu_on 3
press_until lunatic-play z counter_shows 0 "$total"
check lunatic-badge "$probe" tiles "$shot" "$sheet" 22@5,5 23@37,5 24@69,5
check three-retries retries_shown 3
type_text "$(miss_for "$first")" 0
wait_for two-retries retries_shown 2
check line-starts-over counter_shows 0 "$total"
wait_for one-retry retries_shown 1
wait_for no-retry retries_shown 0
wait_for game-over game_over_banner
# The line was prepared again when the last retry went: the gauge is full.
gauge_full() { [ "$(pixel 17 563)" = "255 0 0" ] && [ "$(pixel 351 563)" = "255 0 0" ]; }
check gauge-full gauge_full
press_until stage-select-after-failing space stage_menu_on 0
nothing_stored
end_game

pass "pause, resume by key, leave by click, and a play lost at LUNATIC; nothing stored"
