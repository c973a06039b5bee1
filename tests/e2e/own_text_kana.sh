#!/usr/bin/env bash
# Kana input on a Japanese keyboard for a player's own text: a JIS keymap (setxkbmap jp),
# 「かな入力」 chosen on the settings screen by key, a text put on the X clipboard with xclip
# and pasted with Ctrl+V, read, and played at EASY in kana strokes sent by key code through
# the X server: T then @ for が, Shift and Z for っ. It clears, and its kana best is stored in
# Save/Texts.Dat while the romaji record of the text stays empty.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
command -v xclip >/dev/null || { echo "skipped: xclip is missing (scripts/setup installs it)"; exit 77; }
command -v setxkbmap >/dev/null 2>&1 || fail "setxkbmap is missing (scripts/setup installs x11-xkb-utils)"
setxkbmap -display "$DISPLAY" jp || fail "the X server took no Japanese keymap"

text=$'空は青い。\n学校へ行った。\n'
printf '%s' "$text" >"$work/pasted.txt"
# The X key codes (the kernel's plus 8) of the JIS kana keys, a line each:
# そ C, ら O, は F, あ 3, お 6, い E; が as か T and the voiced mark @, っ Shift+Z, こ B,
# う 4, へ ^, い E, っ, た Q.
line1=(54 32 41 12 15 26)
line2=(28 34 shift+52 56 13 21 26 shift+52 24)

typing_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/Typing.Dat" | tr -d ' '; }
kana_saved() { [ "$(file_size Typing.Dat)" -eq 1024 ] && [ "$(typing_word 0)" = 2 ]; }
settings_on() { [ "$(brightness 850 300 170 400)" -eq 0 ] && marker_at "$1" "$2"; }
text_menu_on() { marker_at 32 $((352 + 35 * ${1:-0})) && white_at 336,420; }
difficulty_on() { marker_at 32 352 && white_at 286,420 && ! white_at 336,420; }
press_keys() { xdotool key --delay 60 "$@" || fail "could not press $*"; }
# A record of Texts.Dat's first text: the best (a double) and the plays of one method.
text_best() { od -An -tf8 -j $((16 + 104 * $1)) -N8 "$play/Save/Texts.Dat" | tr -d ' '; }
text_plays() { od -An -td4 -j $((32 + 104 * $1)) -N4 "$play/Save/Texts.Dat" | tr -d ' '; }
text_accuracy() { od -An -tf8 -j $((24 + 104 * $1)) -N8 "$play/Save/Texts.Dat" | tr -d ' '; }

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until settings-screen z settings_on 0 0
press_until on-smallest-window Down settings_on 0 135
press_until on-louder Down settings_on 0 240
press_until on-free-romaji Down settings_on 0 345
press_until on-strict-romaji Right settings_on 205 345
press_until on-kana-input Right settings_on 410 345
press z
wait_for kana-written kana_saved
click 75 15
wait_for title-after-settings title_marker_on 3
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
press_until difficulty z difficulty_on
press_until started z counter_shows 0 2
# A key that is not due first (ろ for そ): a miss, and the line waits for the right one.
press_keys 97
press_keys "${line1[@]}"
wait_for line-1-done counter_shows 1 2
press_keys "${line2[@]}"
wait_for text-clear clear_banner
press space
wait_until best-stored test -s "$play/Save/Texts.Dat"
[ "$(text_plays 1)" = 1 ] || fail "Texts.Dat holds $(text_plays 1) kana plays, not 1"
[ "$(text_plays 0)" = 0 ] || fail "the kana play was counted as romaji too"
awk -v b="$(text_best 1)" 'BEGIN { exit !(b > 0.3 && b < 100.0) }' ||
  fail "stored kana best $(text_best 1) strokes a second"
# 15 strokes right and the one miss.
awk -v a="$(text_accuracy 1)" 'BEGIN { exit !(a > 93.7 && a < 93.8) }' ||
  fail "stored kana accuracy $(text_accuracy 1) %, not 15 of 16"
until snap && text_menu_on 0; do
  game_running || fail "the game ended after the clear"
  press space
  sleep 0.3
done
keep menu-after-play
end_game
pass "a pasted text played in kana strokes by key code on a jp keymap to its clear, its kana best in Save/Texts.Dat"
