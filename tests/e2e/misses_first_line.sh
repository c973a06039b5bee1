#!/usr/bin/env bash
# A miss answered on screen, the first line that waits for the player, and the practice the
# misses lead to. A new game: the first stage at EASY. Its first line's gauge stays full and
# the clock at 0.00, with the line's notice beside it, until the first key, two seconds and
# more after the line appeared. The first line is typed up to the TS of its last TSU, then a
# wrong letter: the screenshot taken right after it shows the expected U in red. The rest of
# the stage is typed in Hepburn spellings with a wrong letter inside every SHI and every TSU,
# so the misses fall on し and つ and on no other kana. The first practice then picks し and
# つ among its kana and none that was never missed, as its menu, Save/Practice.Dat and
# Save/Kana.Dat tell.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mapfile -t hepburn < <("$readings" 0 hepburn)
total=${#hepburn[@]}
[ "$total" -gt 1 ] || fail "no readings for the first stage"
first=${hepburn[0]}
[ "${first: -3}" = tsu ] || fail "the first line, $first, no longer ends in TSU"
head=${first%u}
# The expected letter of the row after the typed ones, one 12-pixel place a letter from x 50;
# the row may stand a few pixels off while it shakes.
flash_x=$((50 + 12 * ${#head} - 6))
miss_shown() { [ "$(red_count "$flash_x" 610 24 24)" -gt 15 ]; }
gauge_full() { [ "$(red_count 351 557 1 12)" -eq 12 ]; }
waiting_for_first_key() {
  gauge_full && seconds_at 0.00 0 496 && [ "$(white_count 145 491 336 24)" -gt 100 ]
}

start_game
new_game_at_easy "$total"
check first-line-waits waiting_for_first_key
sleep 2
check first-line-still-waits waiting_for_first_key

type_text "$head" 30
# Every letter but the U taken, so the wrong one is read in the next frame.
only_u_left() { [ "$(white_count 40 610 $((flash_x - 44)) 24)" -eq 0 ] && [ "$(white_count "$flash_x" 610 24 24)" -gt 15 ]; }
wait_for head-typed 20 only_u_left
# The wrong letter, and the screens right after it, taken one after the other until the game
# has drawn the frame that read it: the flash lasts sixteen frames. One that came too late on
# a slow machine is tried again with another wrong letter, which falls on the same つ.
shown=0
for try in 1 2 3; do
  type_text q 0
  for _ in 1 2 3 4 5 6 7 8; do
    if snap && miss_shown; then
      keep miss-flash
      shown=1
      break
    fi
  done
  [ "$shown" -eq 1 ] && break
  keep "miss-not-caught-$try"
  echo "note: no screenshot caught the flash of wrong letter $try; once more"
done
[ "$shown" -eq 1 ] || fail "no red letter at x $flash_x right after a miss"
gauge_full && fail "the gauge did not start at the first key"
type_text u 30
wait_for line-1-done 20 counter_shows 1 "$total"

for ((i = 1; i < total; i++)); do
  line=${hepburn[i]//shi/shqi}
  type_text "${line//tsu/tsqu}" 30
  if [ "$i" -lt $((total - 1)) ]; then wait_for "line-$((i + 1))-done" 20 counter_shows $((i + 1)) "$total"; fi
done
wait_for stage-clear 20 clear_banner
press_until perfect space perfect_banner
press_until stage-select space stage_menu_on 0

# Kana.Dat: for romaji, slot s's typed and missed counts at s x 24.
kana_missed() { od -An -td4 -j $((24 * $1 + 4)) -N4 "$play/Save/Kana.Dat" | tr -d ' '; }
shi=$(cd "$play" && "$readings" slot し)
tsu=$(cd "$play" && "$readings" slot つ)
[ "$(kana_missed "$shi")" -gt 0 ] && [ "$(kana_missed "$tsu")" -gt 0 ] || fail "Kana.Dat has no misses on し and つ"

mapfile -t focus < <(cd "$play" && "$readings" focus)
count=${#focus[@]}
[ "$count" -ge 2 ] || fail "the practice works on $count kana"
press_until practice-menu a practice_menu_on
check focus-kana-named kana_named "$count"
press_until practice-play z counter_shows 0 "$(cd "$play" && "$readings" practice | tail -n +2 | wc -l)"
press_until pause-dialog space dialog_open 352
press_until marker-on-yes Right dialog_open 522
press_until practice-results z practice_results_on
practice_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/Practice.Dat" | tr -d ' '; }
named=()
for ((k = 0; k < 5; k++)); do
  slot=$(practice_word $((6 + k)))
  [ "$slot" -ge 0 ] 2>/dev/null || continue
  [ "$(kana_missed "$slot")" -gt 0 ] || fail "the practice works on slot $slot, never missed"
  named+=("$slot")
done
[ "${#named[@]}" -eq "$count" ] || fail "Practice.Dat names ${#named[@]} kana, the pick $count"
[[ " ${named[*]} " == *" $shi "* && " ${named[*]} " == *" $tsu "* ]] ||
  fail "the practice's kana (${named[*]}) are not し ($shi) and つ ($tsu) among others"
press_until stage-select-after-practice x stage_menu_on 0
end_game

pass "the first line waited with its gauge full; a miss showed in red at once; the practice works on し and つ and on no kana never missed"
