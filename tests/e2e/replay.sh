#!/usr/bin/env bash
# The replay of a best. A new game: the first stage at EASY typed whole with real keys, at two
# speeds and with one wrong key, and cleared, which keeps its keys as the best's record. R on
# the stage menu replays it: screenshots taken all through the replay read the lines done, the
# clock and the letters typed, and on every line one start time explains them all from the
# record's own key times, within one frame; the letters are the ones typed, in order. Space
# after its clear goes back to the stage menu, and no save file has changed.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t hepburn < <("$readings" 0 hepburn)
total=${#hepburn[@]}
[ "$total" -ge 4 ] || fail "the first stage has too few lines"
save_sums() { (cd "$play/Save" && find . -type f | sort | xargs md5sum); }

start_game
new_game_at_easy "$total"
for ((i = 0; i < total; i++)); do
  line="${hepburn[i]}"
  delay=30
  [ $((i % 3)) -eq 1 ] && delay=90
  # One wrong key, a letter no spelling of the line's next kana starts with, on the second line.
  if [ "$i" -eq 1 ]; then
    type_text "${line:0:2}" "$delay"
    type_text "$(miss_for "${line:2}")" "$delay"
    line="${line:2}"
  fi
  type_text "$line" "$delay"
  [ "$i" -lt $((total - 1)) ] && wait_for "line-$((i + 1))-done" counter_shows $((i + 1)) "$total"
done
wait_for stage-clear clear_banner
cp "$shot" "$work/play-clear.ppm"
press_until perfect-or-select space bash -c "true"
ghost="$play/Save/Ghost/Stage1_Easy_Romaji.Dat"
wait_until ghost-written test -s "$ghost"
press space
wait_for stage-select-again stage_menu_on 0
# The replay's sign beside the practice's, over the bests.
wait_for replay-sign bash -c "[ \"\$('$probe' white '$shot' 692 603 264 30)\" -gt 100 ]"
sums_before="$(save_sums)"

press r
wait_for replay-started counter_shows 0 "$total"
check replay-sign-on-the-typing-screen bash -c "[ \"\$('$probe' white '$shot' 700 8 316 36)\" -gt 100 ]"
observations="$work/observations.txt"
: >"$observations"
flashes=0
waiting_for="the replay's clear"
while true; do
  snap || fail "could not take a screenshot in the replay"
  clear_banner >/dev/null 2>&1 && break
  if seen="$("$probe" play "$shot" "$sheet")"; then
    echo "$seen" >>"$observations"
    [ "${seen##* }" = 1 ] && flashes=$((flashes + 1)) && [ "$flashes" -eq 1 ] && keep replay-miss-flash
  fi
  game_running || fail "the game ended in the replay"
done
keep replay-clear
shots_seen=$(wc -l <"$observations")
[ "$shots_seen" -ge "$total" ] || fail "only $shots_seen screenshots of the replay could be read"
# The wrong key flashes for a quarter of a second, which a screenshot may not catch on a
# busy machine; the results show it whatever: the kana missed and the key pressed instead,
# the row the play's own results had.
check replay-results-as-the-plays bash -c "'$probe' same '$shot' 40 656 940 28 '$work/play-clear.ppm' 99"
"$replay_check" "$ghost" "$observations" >"$work/letters.txt" 2>"$work/check.txt" ||
  fail "the replay's letters and times do not follow the record: $(cat "$work/check.txt")"
mapfile -t letters <"$work/letters.txt"
for ((i = 0; i < total; i++)); do
  want="${hepburn[i]^^}"
  [ "${letters[i]}" = "$want" ] || fail "line $((i + 1)) of the record holds ${letters[i]}, not $want"
done

press_until stage-select-after-replay space stage_menu_on 0
[ "$(save_sums)" = "$sums_before" ] || fail "the replay changed the save files"
end_game
# The settings are written at every shut-down; nothing else may have been written late.
[ "$(save_sums | grep -v Option.Dat)" = "$(grep -v Option.Dat <<<"$sums_before")" ] ||
  fail "the save files changed after the replay"


pass "the replay followed the record over $shots_seen screenshots ($(tail -n 1 "$work/check.txt")), the wrong key flashed in $flashes of them, its results named the miss as the play's did, and no save file changed"
