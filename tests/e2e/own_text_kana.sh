#!/usr/bin/env bash
# Kana input on a Japanese keyboard for a player's own text: a JIS keymap (setxkbmap jp),
# 「かな入力」 chosen on the settings screen by key, a text put on the X clipboard with xclip
# and pasted with Ctrl+V, read, and played at EASY in kana strokes sent by key code through
# the X server: T then @ for が, Shift and Z for っ. It clears, and its kana best is stored in
# Save/Texts.Dat while the romaji record of the text stays empty.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
need_xclip
command -v setxkbmap >/dev/null 2>&1 || fail "setxkbmap is missing (scripts/setup installs x11-xkb-utils)"
setxkbmap -display "$DISPLAY" jp || fail "the X server took no Japanese keymap"

text=$'空は青い。\n学校へ行った。\n'
printf '%s' "$text" >"$work/pasted.txt"
# The X key codes (the kernel's plus 8) of the JIS kana keys, a line each:
# そ C, ら O, は F, あ 3, お 6, い E; が as か T and the voiced mark @, っ Shift+Z, こ B,
# う 4, へ ^, い E, っ, た Q.
line1=(54 32 41 12 15 26)
line2=(28 34 shift+52 56 13 21 26 shift+52 24)

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
choose_kana_input
press_until title-on-own-texts Down title_marker_on 4
press z
wait_until texts-folder test -d "$play/Texts"

paste_from_clipboard "$work/pasted.txt"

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
back_to_text_menu
end_game
pass "a pasted text played in kana strokes by key code on a jp keymap to its clear, its kana best in Save/Texts.Dat"
