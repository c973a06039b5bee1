#!/usr/bin/env bash
# The weak-kana practice in the real game, with stage 0 cleared before. The title's sixth
# entry opens it: five kana named in red beside the difficulty menu. EASY starts a play of
# 15 to 20 lines; the pause dialog's "はい" brings its results, the five kana in red again;
# X goes back to the title with the marker on the entry. The clear records are as they
# were, no score or unlock is written, and Save/Practice.Dat holds the one practice. A on
# the stage menu opens it too, and X goes back to the stage menu.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

write_records '(1)' '(80.25)'
cp "$play/Save/Save.Dat" "$work/records-before"

practice_play_on() {
  local n
  for n in 15 16 17 18 19 20; do counter_shows 0 "$n" && return 0; done
  return 1
}

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until title-on-own-texts Down title_marker_on 4
press_until title-on-practice Down title_marker_on 5
press_until practice-menu z practice_menu_on
check five-beginners-kana kana_named 5
press_until practice-play z practice_play_on
check three-retries retries_shown 3

press_until pause-dialog space dialog_open 352
press_until marker-on-yes Right dialog_open 522
press_until practice-results z practice_results_on
press_until title-again x title_marker_on 5

cmp -s "$play/Save/Save.Dat" "$work/records-before" || fail "the practice changed Save.Dat"
[ ! -e "$play/Save/Scores.Dat" ] || fail "the practice wrote a score"
[ ! -e "$play/Save/CG.dat" ] || fail "the practice unlocked a scene"
[ "$(file_size Practice.Dat)" -eq 1288 ] || fail "Practice.Dat is $(file_size Practice.Dat) bytes, not 1288"
sessions=$(od -An -td4 -j 4 -N4 "$play/Save/Practice.Dat" | tr -d ' ')
[ "$sessions" = 1 ] || fail "Practice.Dat holds $sessions sessions, not 1"

press_until title-on-own-texts Up title_marker_on 4
press_until title-on-option Up title_marker_on 3
press_until title-on-gallery Up title_marker_on 2
press_until title-on-continue Up title_marker_on 1
press_until stage-select z stage_menu_on 0
press_until practice-from-stages a practice_menu_on
press_until stage-select-again x stage_menu_on 0
end_game
pass "a practice played and left from the title, nothing but Practice.Dat written; opened from the stage menu too"
