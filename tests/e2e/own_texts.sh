#!/usr/bin/env bash
# じぶんの文章 in the real game: a text put on the X clipboard with xclip is pasted with
# Ctrl+V and at once copied into Texts/; Z reads it (MeCab, on the worker); the review's
# second line gets a reading typed again in romaji, kept in Texts/paste.yomi; then a play
# is played at EASY from 最初から: both lines are typed to the clear, confirmed with Space,
# and its best is stored in Save/Texts.Dat.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
need_xclip

text=$'今日は雨です。\n東京の空を見た。\n'
printf '%s' "$text" >"$work/pasted.txt"

# The review's marker beside its first line.
review_on() { white_at 46,92 && ! text_menu_on 2; }

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until title-on-own-texts Down title_marker_on 4
press z
wait_until texts-folder test -d "$play/Texts"

paste_from_clipboard "$work/pasted.txt"

press_until text-menu z text_menu_on 0
press_until on-review Down text_menu_on 1
press_until on-review Down text_menu_on 2
press_until review z review_on
press Down z
type_text toukeinosorawomita
press Return
wait_until corrected test -s "$play/Texts/paste.yomi"
expected=$'東京の空を見た。\tとうけいのそらをみた'
[ "$(cat "$play/Texts/paste.yomi")" = "$expected" ] || fail "paste.yomi holds $(cat "$play/Texts/paste.yomi")"

press_until menu-again x text_menu_on 0
press_until difficulty z difficulty_on
press_until started z counter_shows 0 2
type_text kyouhaamedesu 50
wait_for line-1-done counter_shows 1 2
type_text toukeinosorawomita 50
wait_for text-clear clear_banner
press space
wait_until best-stored test -s "$play/Save/Texts.Dat"
best="$(text_best 0)"
awk -v b="$best" 'BEGIN { exit !(b > 0.5 && b < 100.0) }' || fail "stored best $best keys a second"
back_to_text_menu
end_game
pass "a text pasted from the X clipboard, copied into Texts/, read, one reading corrected in romaji and kept, played to its clear with its best stored"
