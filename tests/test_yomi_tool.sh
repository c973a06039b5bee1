#!/usr/bin/env bash
# velmora-yomi as a tool: one line out for each line in, in order, an empty line for an
# empty or untypable one; --file reads a text as the game does and names what is wrong
# with a file that is not text.
#   test_yomi_tool.sh VELMORA-YOMI
set -euo pipefail
yomi=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '三本の木\n\n★☆\r\n日本の川、ABC 12 ケーキ\n東雲《しののめ》の空。雨\n空\tそら\n' | "$yomi" >"$scratch/out"
printf 'さんぼんのき\n\n\nにほんのかわABC12け-き\nしののめのそらあめ\nそら\n' >"$scratch/want"
diff -u "$scratch/want" "$scratch/out" || fail "readings of the lines"

printf '雨《あめ》の音。\n' >"$scratch/text.txt"
"$yomi" --file "$scratch/text.txt" >"$scratch/out"
printf '雨の音。\tあめのおと\n' | diff -u - "$scratch/out" || fail "a file's lines"

printf 'a\0b' >"$scratch/binary.txt"
if "$yomi" --file "$scratch/binary.txt" >/dev/null 2>"$scratch/err"; then fail "a binary file was read"; fi
grep -q '0x00' "$scratch/err" || fail "the error does not name the byte: $(cat "$scratch/err")"
ln -s "$scratch/text.txt" "$scratch/link.txt"
if "$yomi" --file "$scratch/link.txt" >/dev/null 2>&1; then fail "a symlink was followed"; fi
echo "velmora-yomi: all good"
