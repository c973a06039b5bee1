#!/usr/bin/env bash
# Records kept across runs. A Save.Dat written beforehand (two stages cleared, marks at
# three difficulties) shows through CONTINUE: the times beside the two stages, "済Ｐ" and
# "済" beside the difficulties cleared and nothing elsewhere. NEW GAME asks before it
# clears them: 「いいえ」 keeps them, 「はい」 clears them on the screen but not in the file,
# so after a restart CONTINUE shows them again. Then a play
# with a Japanese input method running in the session: the letters still reach the game.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Stage 0: EASY without a retry lost, HARD with one; stage 3: LUNATIC. Slot 40 is not a
# record and must travel unchanged.
write_records '(2, 0, 1, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 1, (0) x 24, 7.5)' '(83.47, 0, 0, 125.06)'
cp "$play/Save/Save.Dat" "$work/prepared.dat"

time_at() { seconds_at "$2" 352 $((362 + 35 * $1)); }
no_time_at() { ! seconds_at 0 352 $((362 + 35 * $1)) && ! time_at "$1" 83.47 && ! time_at "$1" 125.06; }
stored_times_shown() {
  time_at 0 83.47 && time_at 3 125.06 && no_time_at 1 && no_time_at 2 && no_time_at 4 && no_time_at 7
}
# mark_at D none|done|perfect: what stands beside difficulty D, in the small size.
mark_at() {
  local y=$((358 + 35 * $1)) left right
  left="$(white_count 240 "$y" 18 18)"
  right="$(white_count 258 "$y" 18 18)"
  case $2 in
    none) [ "$left" -eq 0 ] && [ "$right" -eq 0 ] ;;
    done) [ "$left" -gt 20 ] && [ "$right" -eq 0 ] ;;
    perfect) [ "$left" -gt 20 ] && [ "$right" -gt 20 ] ;;
  esac
}
stage0_marks() { difficulty_menu_on 0 && mark_at 0 perfect && mark_at 1 none && mark_at 2 done && mark_at 3 none; }
stage3_marks() { difficulty_menu_on 0 && mark_at 0 none && mark_at 1 none && mark_at 2 none && mark_at 3 done; }

start_game
skip_to_title
press_until stored-times z stored_times_shown
press_until stage0-marks z stage0_marks
press_until back-on-stage-menu x stage_menu_on 0
for s in 1 2 3; do press_until "on-stage-$s" Down stage_menu_on "$s"; done
press_until stage3-marks z stage3_marks
press_until back-on-stage-3 x stage_menu_on 3
press_until title-on-continue x title_marker_on 1

# NEW GAME with clears asks first, over the title, with the focus on 「いいえ」: the question
# in white across the dialog, and no marker on the title menu.
asked() { marker_at 352 400 && [ "$(white_count 300 252 440 24)" -gt 300 ] && title_marker_on -1; }
press_until title-on-new-game Up title_marker_on 0
press_until new-game-asks z asked
# 「いいえ」 keeps every record: the menu is back on NEW GAME, and the stage select shows them.
press_until no-keeps-the-title z title_marker_on 0
press_until continue-after-no Down title_marker_on 1
press_until records-kept z stored_times_shown
press_until marks-kept z stage0_marks
press_until back-from-marks x stage_menu_on 0
press_until title-again x title_marker_on 1
# 「はい」: no time and no mark on the screen any more.
cleared() { stage_menu_on 0 && no_time_at 0 && no_time_at 3; }
press_until title-on-new-game-again Up title_marker_on 0
press_until new-game-asks-again z asked
press_until yes-focused Right marker_at 522 400
press_until records-cleared z cleared
press_until no-marks z eval 'difficulty_menu_on 0 && mark_at 0 none && mark_at 2 none'
end_game
cmp -s "$play/Save/Save.Dat" "$work/prepared.dat" || fail "Save.Dat changed without a clear"

# The next run: CONTINUE finds the file as it was.
start_game
skip_to_title
press_until stored-times-after-restart z stored_times_shown
end_game
cmp -s "$play/Save/Save.Dat" "$work/prepared.dat" || fail "Save.Dat changed without a clear"

# A play with ibus and its Anthy engine running and switched on, the game started the way
# a Japanese desktop starts programs; the keys come through the X server's input path,
# which the input method watches. An ordinary program gets kana from those keys; the game
# must still match the letters.
mapfile -t lines < <("$readings" 0)
total=${#lines[@]}
start_input_method
input_method_composes || fail "the input method does not compose kana, so it would prove nothing"
start_game "${ime_env[@]}" XMODIFIERS=@im=ibus SDL_IM_MODULE=ibus GTK_IM_MODULE=ibus
skip_to_title
press_until stage-select-with-input-method z stored_times_shown
press_until difficulty-with-input-method z stage0_marks
press_until play-with-input-method z counter_shows 0 "$total"
xdotool key --delay 150 Zenkaku_Hankaku   # the input method on, as a player would have it
type_focused "${lines[0]}" 60
wait_for line-typed-with-input-method counter_shows 1 "$total"
type_focused "${lines[1]:0:4}" 60
typed_away() { [ "$(white_count 50 610 48 24)" -eq 0 ]; }
wait_for letters-typed-with-input-method typed_away
press_until pause-with-input-method space eval 'pause_banner && marker_at 352 400'
press_until yes-with-input-method Right marker_at 522 400
press_until left-the-play z stage_menu_on 0
end_game
cmp -s "$play/Save/Save.Dat" "$work/prepared.dat" || fail "Save.Dat changed without a clear"

pass "stored times and marks shown after a restart, NEW GAME leaves the file alone, letters typed with an input method running"
