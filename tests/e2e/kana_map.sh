#!/usr/bin/env bash
# The kana record and the pace marker. A new game: the first stage at EASY typed whole in
# Hepburn spellings with a wrong letter before every SHI, so every し has a miss. The clear's
# results lead by C to 苦手マップ, where し alone is in the warmest colour. From the stage
# select, 苦手練習 drills し: its lines, as the game's own pick gives them, are typed until
# one with し is done and the practice is left; its history names し among the five kana and
# counts the し typed. A second play of the stage then shows the pace marker of the first
# play's best.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t hepburn < <("$readings" 0 hepburn)
total=${#hepburn[@]}
[ "$total" -gt 0 ] || fail "no readings for the first stage"
shi_count=$(printf '%s\n' "${hepburn[@]}" | grep -o shi | wc -l)
[ "$shi_count" -ge 10 ] || fail "the first stage has $shi_count SHI, too few for the map to judge し"

# The chart as the map lays it out: the corner of the cell in column C, row R.
cell_x() { echo $((38 + 58 * $1 + ($1 >= 11 ? 18 : 0) + 2)); }
cell_y() { echo $((76 + 48 * $1 + ($1 >= 5 ? 18 : 0) + 2)); }
warmest=E11E1E
# し is in column 2, row 1; no other cell shares its colour.
shi_is_worst() {
  local c r warm=0
  for ((c = 0; c < 16; c++)); do
    for ((r = 0; r < 8; r++)); do
      "$probe" colour "$shot" "$(cell_x $c)" "$(cell_y $r)" 1 1 "$warmest" >/dev/null && warm=$((warm + 1))
    done
  done
  "$probe" colour "$shot" "$(cell_x 2)" "$(cell_y 1)" 1 1 "$warmest" && [ "$warm" -eq 1 ]
}
# The marker's own colour in the gap under the reading row.
pace_marker_shown() { "$probe" colour "$shot" 40 635 980 8 5ADCFF; }

start_game
new_game_at_easy "$total"
type_lines 30 "${hepburn[@]//shi/qshi}"
wait_for stage-clear clear_banner
[ "$(file_size Kana.Dat)" -eq 12288 ] || fail "Kana.Dat is $(file_size Kana.Dat) bytes after the clear, not 12288"
# Misses cost no retry: C confirms the clear as Space does, to PERFECT, then shows the map.
press_until perfect c perfect_banner
press_until kana-map c shi_is_worst
[ "$(file_size Scores.Dat)" -gt 0 ] || fail "the clear's best was not stored before the map"

press_until stage-select-after-map x stage_menu_on 0

mapfile -t pick < <(cd "$play" && "$readings" practice)
read -r shi_slot shi_focused <<<"${pick[0]}"
[ "$shi_focused" = 1 ] || fail "the practice picked from this record does not work on し"
lines=$((${#pick[@]} - 1))
press_until practice-menu a practice_menu_on
press_until practice-play z counter_shows 0 "$lines"
for ((i = 1; i <= lines; i++)); do
  type_text "${pick[i]#* }" 30
  if [ "$i" -eq "$lines" ]; then
    wait_for practice-clear clear_banner
    press_until practice-results space practice_results_on
    break
  fi
  wait_for "practice-line-$i-done" counter_shows "$i" "$lines"
  if [ "${pick[i]%% *}" = 1 ]; then
    press_until pause-dialog space dialog_open 352
    press_until marker-on-yes Right dialog_open 522
    press_until practice-results z practice_results_on
    break
  fi
done
practice_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/Practice.Dat" | tr -d ' '; }
focus=-1
for k in 0 1 2 3 4; do [ "$(practice_word $((6 + k)))" = "$shi_slot" ] && focus=$k; done
[ "$focus" -ge 0 ] || fail "Practice.Dat does not name し among the practice's kana"
[ "$(practice_word $((11 + focus)))" -gt 0 ] || fail "the practice's lines gave no し"
press_until stage-select-after-practice x stage_menu_on 0
press_until difficulty-menu-again z difficulty_menu_on 0
press_until typing-screen-again z counter_shows 0 "$total"
wait_for pace-marker pace_marker_shown
end_game

pass "$shi_count SHI missed on purpose; し the warmest cell of the map and a focus of the practice, whose lines gave it; the pace marker on the second play"
