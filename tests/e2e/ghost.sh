#!/usr/bin/env bash
# The best's ghost, the key pressed instead and the play history. A new game: the first stage
# at EASY typed whole with real keys, with J pressed once where SH's H was wanted and a long
# pause part way into line 3. The results name the key pressed instead beside the kana, and
# the clear keeps its keys as the ghost. A second play, typed alike up to the same place on
# line 3, shows the ghost caret standing still there through the best's pause, then moving on
# when the best did, although the player waits; the play is left by the pause dialog.
# History.csv has a row for each of the two plays.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t hepburn < <("$readings" 0 hepburn)
total=${#hepburn[@]}
[ "$total" -ge 4 ] || fail "the first stage has too few lines"
first_shi=-1
for ((i = 0; i < total; i++)); do
  case "${hepburn[i]}" in *shi*) first_shi=$i; break ;; esac
done
[ "$first_shi" -ge 0 ] || fail "no line of the first stage has SHI"
pause_line=2
[ "$first_shi" -ne "$pause_line" ] || pause_line=3
lead=3
pause_s=6

# The column where the ghost's foot stands under the reading row, in 6-pixel steps; empty
# when there is none.
ghost_x() {
  local x
  for ((x = 40; x < 1000; x += 6)); do
    if "$probe" colour "$shot" "$x" 636 6 6 5ADCFF >/dev/null 2>&1; then
      echo "$x"
      return 0
    fi
  done
  return 1
}
history_rows() { [ -f "$play/Save/History.csv" ] && wc -l <"$play/Save/History.csv" || echo 0; }

# The lines before the pause line as they come; the pause line's first letters, then the
# caller's wait.
play_up_to_pause() {
  local i line
  for ((i = 0; i < pause_line; i++)); do
    line="${hepburn[i]}"
    [ "$i" -eq "$first_shi" ] && line="${line/shi/sjhi}"
    type_text "$line" 30
    wait_for "$1-line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
  done
  type_text "${hepburn[pause_line]:0:lead}" 30
}

start_game
new_game_at_easy "$total"
play_up_to_pause first
sleep "$pause_s"
type_text "${hepburn[pause_line]:lead}" 30
wait_for "first-line-$((pause_line + 1))-done" counter_shows $((pause_line + 1)) "$total"
for ((i = pause_line + 1; i < total; i++)); do
  line="${hepburn[i]}"
  [ "$i" -eq "$first_shi" ] && line="${line/shi/sjhi}"
  type_text "$line" 30
  [ "$i" -lt $((total - 1)) ] && wait_for "first-line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
done
wait_for stage-clear clear_banner
# 「ミスの多かった文字　「し」×1」 ends by x 398; the key pressed instead follows it.
check key-pressed-instead-shown bash -c "[ \"\$('$probe' white '$shot' 400 660 200 24)\" -gt 0 ]"
[ "$(history_rows)" -eq 2 ] || fail "History.csv has $(history_rows) lines after the clear, not a header and a row"
grep -q ',Stage 1,Easy,Romaji,.*,clear' "$play/Save/History.csv" || fail "the clear's row is not in History.csv"
press_until perfect-or-select space bash -c "true"
wait_for ghost-written test -s "$play/Save/Ghost/Stage1_Easy_Romaji.Dat"
size=$(stat -c %s "$play/Save/Ghost/Stage1_Easy_Romaji.Dat")
[ "$size" -lt 65536 ] || fail "the ghost file is $size bytes"
# J (74) is among the keys pressed in し's place.
od -An -td4 -v -w8 "$play/Save/MissKeys.Dat" | awk '$1 == 74 && $2 >= 1 { found = 1 } END { exit !found }' ||
  fail "MissKeys.Dat holds no J"

# Back to the stage select and a second play, typed alike up to the pause.
press space
wait_for stage-select-again stage_menu_on 0
press_until difficulty-menu-again z difficulty_menu_on 0
press_until typing-screen-again z counter_shows 0 "$total"
play_up_to_pause second
sleep 1
snap && keep ghost-waiting-1
at1=$(ghost_x) || fail "no ghost caret in the pause"
sleep 2
snap && keep ghost-waiting-2
at2=$(ghost_x) || fail "no ghost caret later in the pause"
[ "$at1" = "$at2" ] || fail "the ghost moved during the best's pause: $at1 then $at2"
sleep $((pause_s - 2))
snap && keep ghost-moved-on
at3=$(ghost_x) || fail "no ghost caret after the pause"
[ "$at3" -gt "$at2" ] || fail "the ghost did not move on after the best's pause: $at2 then $at3"
press_until pause-dialog space dialog_open 352
press_until marker-on-yes Right dialog_open 522
press_until stage-select-after-leaving z stage_menu_on 0
[ "$(history_rows)" -eq 3 ] || fail "History.csv has $(history_rows) lines after two plays"
grep -q ',left$' "$play/Save/History.csv" || fail "the left play's row is not in History.csv"
end_game

pass "the key pressed instead on the results; the ghost stood at x $at1 through the best's pause and moved on to $at3; History.csv with one row per play"
