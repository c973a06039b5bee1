#!/usr/bin/env bash
# A new game from an empty Save folder: the first stage at EASY typed whole with real key
# strokes, line by line at a quick typist's pace, with the readings taken from the game's
# own course table and two deliberate misses. The clear shows STAGE CLEAR! over the play's
# results, Space stores the records and the first best and shows PERFECT!, Space again goes
# back to the stage select, which shows the stored time beside the stage, the best at EASY
# and "済Ｐ" beside EASY, and the gallery lists the stage's event. The save files must hold
# exactly that.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t lines < <("$readings" 0)
total=${#lines[@]}
[ "$total" -gt 0 ] || fail "no readings for the first stage"

start_game
skip_to_title
press_until title-marker-on-new-game Up title_marker_on 0
press_until stage-select z stage_menu_on 0
check stage-picture shows_picture 114
press_until difficulty-menu z difficulty_menu_on 0
# No marks yet beside any difficulty.
for d in 0 1 2 3; do
  [ "$(white_count 236 $((354 + 35 * d)) 44 24)" -eq 0 ] || fail "difficulty $d shows a mark before any clear"
done

# The play: EASY badge, 0 lines of $total done, three retries, the stage's first picture.
press_until typing-screen z counter_shows 0 "$total"
check easy-badge "$probe" tiles "$shot" "$sheet" 15@5,5 16@37,5
check three-retries retries_shown 3
check play-picture shows_picture 114

# Half of the first line's first letters: they leave the reading row from the left while
# the rest stay where they were.
first="${lines[0]}"
miss="$(miss_for "$first")"
type_text "$miss$miss" 50
type_text "${first:0:5}" 50
typed_away() { [ "$(white_count 50 610 60 24)" -eq 0 ] && [ "$(white_count 110 610 120 24)" -gt 0 ]; }
wait_for first-letters-typed typed_away
type_text "${first:5}" 50
wait_for line-1-done counter_shows 1 "$total"

for ((i = 1; i < total; i++)); do
  type_text "${lines[i]}" 50
  if [ "$i" -lt $((total - 1)) ]; then
    wait_for "line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
  fi
done

# Cleared: the banner with every line done and all retries kept; nothing stored yet.
wait_for stage-clear clear_banner
check all-lines-done counter_shows "$total" "$total"
check retries-kept retries_shown 3
[ ! -e "$play/Save/Save.Dat" ] || fail "Save.Dat was written before the clear was confirmed"
# The results fill the text panels: the figures, and the first clear said to be a best.
[ "$(white_count 50 585 700 24)" -gt 200 ] || fail "no figures in the upper text panel"
[ "$(red_count 50 610 500 24)" -gt 100 ] || fail "the first clear is not called a new best"
[ "$(white_count 50 660 400 24)" -gt 100 ] || fail "the kana missed are not named"
[ ! -e "$play/Save/Scores.Dat" ] || fail "Scores.Dat was written before the clear was confirmed"

press_until perfect space perfect_banner
[ "$(file_size Save.Dat)" -eq 800 ] || fail "Save.Dat is $(file_size Save.Dat) bytes, not 800"
[ "$(file_size CG.dat)" -eq 400 ] || fail "CG.dat is $(file_size CG.dat) bytes, not 400"
[ "$(file_size Scores.Dat)" -eq 3328 ] || fail "Scores.Dat is $(file_size Scores.Dat) bytes, not 3328"
[ "$(score_plays 0 0)" = 1 ] || fail "Scores.Dat holds $(score_plays 0 0) plays of stage 0 at EASY, not 1"
best="$(score_best 0 0)"
# xdotool sends some 30 keys a second at this delay, so the stage's own clock gives about
# that; the bounds catch only a best never measured or a clock that hardly ran.
awk -v b="$best" 'BEGIN { exit !(b > 0.5 && b < 100.0) }' || fail "stored best $best keys a second"
time0="$(record_time 0)"
awk -v t="$time0" 'BEGIN { exit !(t > 1.0 && t < 3600.0) }' || fail "stored clear time $time0"
# The clock under the banner stopped at the clear and shows the time stored.
check clock-shows-stored-time seconds_at "$time0" 0 496
for ((k = 0; k < 100; k++)); do
  value="$(od -An -tf8 -j $((8 * k)) -N8 "$play/Save/Save.Dat" | tr -d ' ')"
  case $k in
    0) [ "$value" = 2 ] || fail "mark of stage 0 at EASY is $value, not 2" ;;
    50) ;;
    *) [ "$value" = 0 ] || fail "Save.Dat word $k is $value, not 0" ;;
  esac
done
for ((k = 0; k < 100; k++)); do
  expected=0
  [ "$k" -eq 0 ] && expected=1
  [ "$(flag_word "$k")" = "$expected" ] || fail "CG.dat word $k is $(flag_word "$k"), not $expected"
done

# Back on the stage select: the focus on the stage just played, its time beside it.
press_until stage-select-after-clear space stage_menu_on 0
check stage-picture-again shows_picture 114
check time-beside-stage seconds_at "$time0" 352 362
# The best at EASY in the info panel's last row, in the colour of the chart beside it.
[ "$(red_count 170 735 120 24)" -gt 50 ] || fail "the stage select shows no best at EASY"
[ "$(red_count 800 737 200 25)" -gt 4 ] || fail "the stage select charts no play"
press_until difficulty-menu-after-clear z difficulty_menu_on 0
[ "$(white_count 240 358 18 18)" -gt 20 ] && [ "$(white_count 258 358 18 18)" -gt 20 ] ||
  fail "EASY does not show 済Ｐ"
for d in 1 2 3; do
  [ "$(white_count 236 $((354 + 35 * d)) 44 24)" -eq 0 ] || fail "difficulty $d shows a mark"
done
press_until stage-menu-again x stage_menu_on 0
press_until title-again x title_marker_on 0

# The gallery lists the event of the stage just cleared, and only that one.
press_until title-on-continue Down title_marker_on 1
press_until title-on-gallery Down title_marker_on 2
press_until gallery z gallery_on 0 0
check event-unlocked entries_unlocked 0
end_game
[ "$(file_size Option.Dat)" -eq 80 ] || fail "Option.Dat was not written at the end"

pass "$total lines typed, cleared without a retry lost in $time0 s, records and unlock flag stored"
