#!/usr/bin/env bash
# Any input method's spelling. A new game: the first stage at EASY typed whole in Hepburn
# spellings (SHI, TSU, SHA, JA ...) with real key strokes, and cleared. Then 「表示どおり」 on
# the settings screen: the next play takes the printed reading only, so a Hepburn line stops
# at the H of SHI. The choice is in Save/Typing.Dat and is still shown after a restart.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t hepburn < <("$readings" 0 hepburn)
mapfile -t printed < <("$readings" 0)
total=${#hepburn[@]}
[ "$total" -gt 0 ] || fail "no readings for the first stage"
differing=-1
for ((i = 0; i < total; i++)); do
  if [ "${hepburn[i]}" != "${printed[i]}" ]; then
    differing=$i
    break
  fi
done
[ "$differing" -ge 0 ] || fail "no line of the first stage is spelled differently in Hepburn"

strict_saved() { [ "$(file_size Typing.Dat)" -eq 1024 ] && [ "$(typing_word 0)" = 1 ]; }
romaji_display_changed() { ! "$probe" same "$shot" 205 310 200 30 "$work/romaji.ppm" 100; }
romaji_display_is_strict() { "$probe" same "$shot" 205 310 200 30 "$work/strict.ppm" 100; }
open_settings_from_title_on() {
  local at=$1
  while [ "$at" -lt 3 ]; do
    at=$((at + 1))
    press_until "title-on-$at" Down title_marker_on "$at"
  done
  press_until settings-screen z settings_on 0 0
}

start_game
new_game_at_easy "$total"
type_lines 30 "${hepburn[@]}"
wait_for stage-clear clear_banner
check retries-kept retries_shown 3
press_until perfect space perfect_banner
press_until stage-select-after-clear space stage_menu_on 0
[ "$(file_size Typing.Dat)" -eq 1024 ] || fail "Typing.Dat is $(file_size Typing.Dat) bytes after the play, not 1024"
[ "$(typing_word 0)" = 0 ] || fail "Typing.Dat word 0 is $(typing_word 0) after a free play"

# 「表示どおり」, by key: written at once, and its value shown beside 「ローマ字入力」.
press_until title-again x title_marker_on 0
open_settings_from_title_on 0
cp "$shot" "$work/romaji.ppm"
press_until on-smallest-window Down settings_on 0 135
press_until on-louder Down settings_on 0 240
press_until on-free-romaji Down settings_on 0 345
press_until on-strict-romaji Right settings_on 205 345
press z
wait_for strict-written strict_saved
wait_for strict-shown romaji_display_changed
cp "$shot" "$work/strict.ppm"

# The next play: the lines before the first one Hepburn spells differently go as printed;
# that one stops where Hepburn leaves the printed reading.
click 75 15
wait_for title-after-settings title_marker_on 3
press_until title-on-continue Up title_marker_on 2
press_until title-on-continue Up title_marker_on 1
press_until stage-select-strict z stage_menu_on 0
press_until difficulty-menu-strict z difficulty_menu_on 0
press_until typing-screen-strict z counter_shows 0 "$total"
for ((i = 0; i < differing; i++)); do
  type_text "${printed[i]}" 30
  wait_for "strict-line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
done
# Up to where the spellings part, then Hepburn's next letter (the H of SHI): the letters
# before it leave the row, the printed letter it should have been stays.
line="${hepburn[differing]}"
reading="${printed[differing]}"
same=0
while [ "${line:same:1}" = "${reading:same:1}" ]; do same=$((same + 1)); done
type_text "${line:0:same+1}" 30
typed_prefix_only() {
  [ "$(white_count 50 610 $((12 * same)) 24)" -eq 0 ] && [ "$(white_count $((50 + 12 * same)) 610 12 24)" -gt 0 ]
}
wait_for prefix-taken-hepburn-letter-refused typed_prefix_only
sleep 0.5
check still-refused typed_prefix_only
check same-line counter_shows "$differing" "$total"
end_game

# After a restart the settings screen still shows 「表示どおり」.
start_game
skip_to_title
open_settings_from_title_on 1
check strict-kept romaji_display_is_strict
end_game
[ "$(typing_word 0)" = 1 ] || fail "Typing.Dat lost the strict choice at the restart"

pass "$total Hepburn lines cleared; line $differing refused in strict mode; the choice kept across a restart"
