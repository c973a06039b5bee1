#!/usr/bin/env bash
# Kana input on a Japanese keyboard. The X server gets a JIS keymap (setxkbmap jp); a romaji
# best is already stored for the first stage at EASY, in a Scores.Dat as the game wrote it
# before kana input. 「かな入力」 is chosen on the settings screen by key and written at once.
# A new game: the first stage at EASY typed whole in kana strokes, every key sent by its key
# code through the X server (Shift and Z for っ, T then @ for が), and cleared. The results
# are a first kana best while the romaji best stands; the stored speed is strokes per second
# of the clear time; the stage select shows the kana best at EASY, and the romaji best again
# once romaji is chosen. Then with ibus and Anthy switched on, a line still goes in by key
# position.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

command -v setxkbmap >/dev/null 2>&1 || fail "setxkbmap is missing (scripts/setup installs x11-xkb-utils)"
setxkbmap -display "$DISPLAY" jp || fail "the X server took no Japanese keymap"

mapfile -t strokes < <("$readings" 0 kana)
total=${#strokes[@]}
[ "$total" -gt 0 ] || fail "no kana strokes for the first stage"
stroke_count=0
for line in "${strokes[@]}"; do
  set -- $line
  stroke_count=$((stroke_count + $#))
done
grep -q 'shift+' <<<"${strokes[*]}" || fail "the first stage has no small kana: Shift would go untried"

# Record 0 (stage 0, EASY): 2.5 keys per second at 99 %, one play; 31 empty records after it.
perl -e 'print pack("d<d<l<l<d<10", 2.5, 99.0, 1, 0, 2.5, (0) x 9), "\0" x (104 * 31)' \
  >"$play/Save/Scores.Dat"
cp "$play/Save/Scores.Dat" "$work/romaji-scores.dat"

# Kana records follow the 32 romaji ones.
kana_best() { od -An -tf8 -j $((104 * (32 + $1 * 4 + $2))) -N8 "$play/Save/Scores.Dat" | tr -d ' '; }
kana_plays() { od -An -td4 -j $((104 * (32 + $1 * 4 + $2) + 16)) -N4 "$play/Save/Scores.Dat" | tr -d ' '; }
bests_row() { cp "$shot" "$work/$1.ppm"; }
bests_row_is() { "$probe" same "$shot" 50 735 900 24 "$work/$1.ppm" 100; }

start_game
skip_to_title

# The romaji best shows on the stage select while romaji is chosen.
press_until stage-select-romaji z stage_menu_on 0
[ "$(red_count 170 735 120 24)" -gt 50 ] || fail "the stored romaji best is not shown at EASY"
bests_row romaji-bests
press_until title-from-stage-select x title_marker_on 1

# 「かな入力」, third in the input row, by key.
press_until title-on-gallery Down title_marker_on 2
choose_kana_input

# A new game: the stage select shows the kana bests, none yet, not the romaji ones.
for at in 2 1 0; do press_until "title-on-$at" Up title_marker_on "$at"; done
press_until stage-select-kana z stage_menu_on 0
bests_row kana-bests-before
bests_row_is romaji-bests && fail "the stage select shows the romaji bests in kana input"
press_until difficulty-menu z difficulty_menu_on 0
press_until typing-screen z counter_shows 0 "$total"

# A key that is not due first: a miss, and the line waits for the right one.
first=(${strokes[0]})
wrong=41                                  # the key of は (F), unless it comes first
[ "${first[0]}" != 41 ] || wrong=54
press_keys "$wrong"
for ((i = 0; i < total; i++)); do
  press_keys ${strokes[i]}
  if [ "$i" -lt $((total - 1)) ]; then
    wait_for "line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
  fi
done
wait_for stage-clear clear_banner
check retries-kept retries_shown 3
[ "$(white_count 50 585 700 24)" -gt 200 ] || fail "no figures in the upper text panel"
[ "$(red_count 50 610 500 24)" -gt 100 ] || fail "the first kana clear is not called a new best"
press_until perfect space perfect_banner
press_until stage-select-after-clear space stage_menu_on 0

# Scores.Dat: the romaji half as it was, the kana half with this play, in strokes per second
# of the stored clear time.
[ "$(file_size Scores.Dat)" -eq 6656 ] || fail "Scores.Dat is $(file_size Scores.Dat) bytes, not 6656"
cmp -s -n 3328 "$play/Save/Scores.Dat" "$work/romaji-scores.dat" || fail "the romaji records changed"
[ "$(kana_plays 0 0)" = 1 ] || fail "no kana play stored for stage 0 at EASY"
time="$(record_time 0)"
awk -v best="$(kana_best 0 0)" -v strokes="$stroke_count" -v time="$time" \
  'BEGIN { want = strokes / time; exit !(time > 0 && best > 0.99 * want && best < 1.01 * want) }' ||
  fail "the kana best $(kana_best 0 0) is not $stroke_count strokes in $time s"
[ "$(red_count 170 735 120 24)" -gt 50 ] || fail "the stage select shows no kana best at EASY"
bests_row_is kana-bests-before && fail "the stage select still shows no kana best"
end_game

# With ibus and Anthy on, the first line goes in by key position as before.
start_input_method
input_method_composes || fail "the input method does not compose kana, so it would prove nothing"
start_game "${ime_env[@]}" XMODIFIERS=@im=ibus SDL_IM_MODULE=ibus GTK_IM_MODULE=ibus
skip_to_title
press_until stage-select-with-input-method z stage_menu_on 0
bests_row_is romaji-bests && fail "the stage select shows the romaji bests after a restart in kana input"
press_until difficulty-with-input-method z difficulty_menu_on 0
press_until play-with-input-method z counter_shows 0 "$total"
xdotool key --delay 150 Zenkaku_Hankaku   # the input method on, as a player would have it
press_keys ${strokes[0]}
wait_for line-typed-with-input-method counter_shows 1 "$total"
press_until pause-with-input-method space eval 'pause_banner && marker_at 352 400'
press_until yes-with-input-method Right marker_at 522 400
press_until left-the-play z stage_menu_on 0
end_game

# Romaji again: its best is back on the stage select.
start_game
skip_to_title
for at in 2 3; do press_until "title-on-$at-again" Down title_marker_on "$at"; done
press_until settings-again z settings_on 0 0
press_until on-smallest-again Down settings_on 0 135
press_until on-louder-again Down settings_on 0 240
press_until on-free-romaji-again Down settings_on 0 345
press z
wait_for romaji-written eval '[ "$(typing_word 0)" = 0 ]'
click 75 15
wait_for title-after-romaji title_marker_on 3
for at in 2 1; do press_until "title-on-$at-romaji" Up title_marker_on "$at"; done
press_until stage-select-romaji-again z stage_menu_on 0
check romaji-bests-back bests_row_is romaji-bests
end_game

pass "$total lines cleared in $stroke_count kana strokes; kana and romaji bests kept apart; a line typed with ibus and Anthy on"
