#!/usr/bin/env bash
# The scene gallery with the files a player has after clearing the first and the third
# stage. Their two events are listed, the others locked. The first event is replayed:
# it fades in on its first page, Z, C, a click and the wheel toward the player turn pages
# forward, the wheel away from the player turns back to the very page seen before, X hides
# the text window (no page turns while it is hidden) and a right click shows it again; A
# leaves for the gallery with the focus on the event. Options changed by clicks are marked
# on the screen and are in Save/Option.Dat after the game ends; the next start shows them,
# except the text mode, which every run starts with texts shown.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

perl -e 'print pack("l<100", 1, 0, 1, (0) x 97)' >"$play/Save/CG.dat"
write_records '(2, (0) x 7, 1)' '(95.5, 0, 120.25)'
mapfile -t pages < <("$scene_pages" 0)
[ "${#pages[@]}" -gt 8 ] || fail "the first event has only ${#pages[@]} pages"

entries_as_cleared() { entries_unlocked 0 2; }

# Page P of the first event: its picture (or black) behind the text panel, the panel's
# first row written.
page_shows() {
  local background picture lines
  read -r background picture lines <<<"${pages[$1]}"
  if [ "$background" -eq 0 ]; then shows_picture $((111 + picture)) || return 1
  else [ "$(brightness 960 40 56 40)" -eq 0 ] || return 1; fi
  [ "$(white_count 50 660 900 24)" -gt 0 ]
}
text_of() { cp "$shot" "$work/page-$1.ppm"; }
same_text_as() { "$probe" same "$shot" 40 655 980 105 "$work/page-$1.ppm" 100; }
# turned_to P: page P is shown and its text is not that of the page the turn started from.
page=0
turned_to() { page_shows "$1" && ! same_text_as "$page"; }
turn() {
  local next=$1 name=$2
  shift 2
  "$@"
  wait_for "$name" turned_to "$next"
  page=$next
  text_of "$page"
}
# An option button shows red while chosen (the gallery marks the current choices) and blue
# otherwise, the pointer being elsewhere.
chosen() { local rgb; rgb=($(pixel "$1" "$2")); [ "${rgb[0]}" -gt "${rgb[2]}" ]; }
not_chosen() { local rgb; rgb=($(pixel "$1" "$2")); [ "${rgb[2]}" -gt "${rgb[0]}" ]; }
# Left and right buttons of the option rows: text, music, effects, paging.
left_x=795
right_x=1000
row_y() { echo $((503 + 35 * $1)); }
options_as() {
  local row
  for row in 0 1 2 3; do
    if [ "${1:row:1}" = 0 ]; then chosen "$left_x" "$(row_y "$row")" && not_chosen "$right_x" "$(row_y "$row")" || return 1
    else chosen "$right_x" "$(row_y "$row")" && not_chosen "$left_x" "$(row_y "$row")" || return 1; fi
  done
}

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until gallery z gallery_on 0 0
check entries-as-cleared entries_as_cleared
point 300 720
check default-options options_as 0000

# The first event: the fade, then its first page.
press_until on-first-event Down gallery_on 50 115
press z
wait_for first-page page_shows 0
text_of 0

turn 1 page-1-by-z press z
# C turns a page every frame it is held: count the pages it went by turning back with
# the wheel away from the player until the page before it shows again.
before_c=$page
press c
wait_for pages-by-c eval "! same_text_as $before_c"
turns_back=0
while ! { snap && same_text_as "$before_c" >/dev/null; }; do
  turns_back=$((turns_back + 1))
  [ "$turns_back" -le 60 ] || fail "C went more than 60 pages on"
  cp "$shot" "$work/before-wheel.ppm"
  wheel up
  wait_for "back-by-wheel-$turns_back" eval '! "$probe" same "$shot" 40 655 980 105 "$work/before-wheel.ppm" 100'
done
keep back-where-c-started
page=$before_c
[ "$turns_back" -ge 1 ] || fail "C turned no page"
echo "C went $turns_back pages on; the wheel turned as many back"
turn $((page + 1)) page-by-click click 512 400
turn $((page + 1)) page-by-wheel wheel down
previous=$((page - 1))
wheel up
wait_for back-to-page-$previous eval "page_shows $previous && same_text_as $previous"
page=$previous

# The text window hidden: the picture alone, and Z turns nothing.
hidden() {
  local background picture lines reference_picture
  read -r background picture lines <<<"${pages[$page]}"
  if [ "$background" -ne 0 ]; then
    [ "$(brightness 0 0 1024 768)" -eq 0 ]
    return
  fi
  reference_picture="$(reference "CG_$((111 + picture)).png")"
  "$probe" same "$shot" 0 640 1024 128 "$reference_picture" 98 && "$probe" same "$shot" 0 0 160 40 "$reference_picture" 98
}
press_until text-window-hidden x hidden
press z
sleep 1
check still-hidden hidden
click 300 300 3
wait_for text-window-shown eval "page_shows $page && same_text_as $page"

# A leaves the event; the gallery takes over with the focus where it was.
press_until back-in-gallery a gallery_on 50 115
check entries-still-as-cleared entries_as_cleared

# Options: text off, music off, effects off, automatic paging, a slower pace.
click 905 515
click 905 550
click 905 585
click 905 620
click 905 690
point 300 720
wait_for options-changed options_as 1111
press_until title-again x title_marker_on 2
[ ! -e "$play/Save/Option.Dat" ] || [ "$(option_word 2)" = 0 ] || fail "gallery options were written before the end"
end_game
read -r size text music voice auto delay volume < <(od -An -td4 -N28 "$play/Save/Option.Dat" | tr '\n' ' ')
[ "$text $music $voice $auto $delay" = "1 1 1 1 1100" ] ||
  fail "Option.Dat holds text $text music $music effects $voice paging $auto delay $delay"

# The next start: the options as left, but texts shown again.
start_game
skip_to_title
press_until title-on-gallery-again Down title_marker_on 2
press_until gallery-again z gallery_on 0 0
point 300 720
wait_for options-kept options_as 0111
end_game

pass "event replayed and paged by Z, C ($turns_back pages), click and wheel; text window hidden and shown; options kept"
