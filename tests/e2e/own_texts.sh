#!/usr/bin/env bash
# じぶんの文章 in the real game: a text put on the X clipboard with xclip is pasted with
# Ctrl+V and at once copied into Texts/; Z reads it (MeCab, on the worker); the review's
# second line gets a reading typed again in romaji, kept in Texts/paste.yomi; then a play
# is played at EASY from 最初から: both lines are typed to the clear, confirmed with Space,
# and its best is stored in Save/Texts.Dat.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
command -v xclip >/dev/null || { echo "skipped: xclip is missing (scripts/setup installs it)"; exit 77; }

text=$'今日は雨です。\n東京の空を見た。\n'
printf '%s' "$text" >"$work/pasted.txt"

# The own-texts menu's marker (最初から, 続きから, 読みを確認・修正, 戻る from y 352), and the
# review's marker beside its first line.
# The menu's panel is 312 pixels wide, the difficulty menu's 262.
text_menu_on() { marker_at 32 $((352 + 35 * ${1:-0})) && white_at 336,420; }
difficulty_on() { marker_at 32 352 && white_at 286,420 && ! white_at 336,420; }
review_on() { white_at 46,92 && ! text_menu_on 2; }

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until title-on-own-texts Down title_marker_on 4
press z
wait_until texts-folder test -d "$play/Texts"

# xclip stays in the foreground (-quiet) to answer the game's request, and is ended after.
xclip -quiet -selection clipboard -t UTF8_STRING -i "$work/pasted.txt" >"$work/xclip.log" 2>&1 &
xclip_pid=$!
sleep 0.3
press ctrl+v
wait_until pasted test -s "$play/Texts/paste.txt"
kill "$xclip_pid" 2>/dev/null
cmp -s "$play/Texts/paste.txt" "$work/pasted.txt" || fail "Texts/paste.txt is not the pasted text"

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
best="$(od -An -tf8 -j 16 -N8 "$play/Save/Texts.Dat" | tr -d ' ')"
awk -v b="$best" 'BEGIN { exit !(b > 0.5 && b < 100.0) }' || fail "stored best $best keys a second"
# Space again past the PERFECT banner, when there is one, back to the text's menu.
until snap && text_menu_on 0; do
  game_running || fail "the game ended after the clear"
  press space
  sleep 0.3
done
keep menu-after-play
end_game
pass "a text pasted from the X clipboard, copied into Texts/, read, one reading corrected in romaji and kept, played to its clear with its best stored"
