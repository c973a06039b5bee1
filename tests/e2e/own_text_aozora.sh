#!/usr/bin/env bash
# A text from Aozora Bunko, as such files come: Shift_JIS (CP932), a title and author, the
# notation block between lines of hyphens, a note ［＃…］, ruby 《》 with ｜ where a base
# does not start at the kanji, and the 底本： footer. It is put in Texts/ before the game
# starts, chosen from the list, read and played at EASY in romaji by typing the ruby's
# readings (宇宙 as そら, 白い花 as しらゆり, which no dictionary would choose), cleared,
# and its best found in Save/Texts.Dat.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
command -v iconv >/dev/null || { echo "skipped: iconv is missing"; exit 77; }

# The CRLF line ends are Aozora's too.
aozora=$'星の夜\r\n青空みどり\r\n\r\n-------------------------------------------------------\r\n'
aozora+=$'【テキスト中に現れる記号について】\r\n\r\n《》：ルビ\r\n（例）宇宙《そら》\r\n\r\n'
aozora+=$'｜：ルビの付く文字列の始まりを特定する記号\r\n（例）｜白い花《しらゆり》\r\n'
aozora+=$'-------------------------------------------------------\r\n\r\n'
aozora+=$'［＃ここから２字下げ］\r\n'
aozora+=$'ぼくは宇宙《そら》を見た。\r\n'
aozora+=$'ふたりで｜白い花《しらゆり》をつんだ。\r\n'
aozora+=$'［＃ここで字下げ終わり］\r\n\r\n\r\n'
aozora+=$'底本：「星の夜」ベルモラ文庫\r\n　　　2027（令和9）年1月5日初版発行\r\n'
mkdir -p "$play/Texts"
printf '%s' "$aozora" | iconv -f UTF-8 -t CP932 >"$play/Texts/hoshi.txt" ||
  fail "iconv could not write the text in CP932"
# Not UTF-8 after all would prove nothing about the detection.
iconv -f UTF-8 -t UTF-8 "$play/Texts/hoshi.txt" >/dev/null 2>&1 && fail "the CP932 file is valid UTF-8"
cp "$play/Texts/hoshi.txt" "$work/hoshi-before.txt"

# The list's first row has its marker at the left.
first_row_on() { white_at 38,108 && [ "$(white_count 56 96 400 24)" -gt 100 ]; }

start_game
skip_to_title
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until title-on-own-texts Down title_marker_on 4
press_until text-list z first_row_on
keep list-with-the-file

press_until text-menu z text_menu_on 0
press_until difficulty z difficulty_on
press_until started z counter_shows 0 2
type_text bokuhasorawomita 50
wait_for line-1-done counter_shows 1 2
type_text futaridesirayuriwotunda 50
wait_for text-clear clear_banner
press space
wait_until best-stored test -s "$play/Save/Texts.Dat"
best="$(text_best 0)"
awk -v b="$best" 'BEGIN { exit !(b > 0.5 && b < 100.0) }' || fail "stored best $best keys a second"
plays="$(text_plays 0)"
[ "$plays" = 1 ] || fail "Texts.Dat holds $plays romaji plays, not 1"
back_to_text_menu
cmp -s "$play/Texts/hoshi.txt" "$work/hoshi-before.txt" || fail "the game changed the player's file"
end_game
pass "a CP932 Aozora Bunko file put in Texts/ chosen from the list, played by its ruby's readings to the clear, its best in Save/Texts.Dat"
