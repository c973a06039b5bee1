// Characters of a player's own text: UTF-8 in and out, what kind of character a code point
// is, how wide the typing screen draws it, and what a player types for it.
#pragma once
#include <cstdint>

// Decodes one UTF-8 character at text[at], at most end; sets *length to its bytes. A byte
// that starts no valid character gives U+FFFD with length 1, so a caller always moves on.
char32_t DecodeUtf8(const char* text, int32_t at, int32_t end, int32_t* length);
// The start of the character at or before byte `at` (never below floor): where a cut at
// `at` may fall, or, given at - 1, where the character that ends at `at` starts.
int32_t CharStartAtOrBefore(const char* text, int32_t at, int32_t floor);
// Writes c as UTF-8 into out (4 bytes room); returns the bytes written.
int32_t EncodeUtf8(char32_t c, char* out);
// Appends c to a NUL-terminated UTF-8 string of capacity bytes; 0 (and nothing appended)
// when it would not fit.
int32_t AppendUtf8(char* text, int32_t capacity, char32_t c);
int32_t AppendText(char* text, int32_t capacity, const char* more);

int32_t IsHiragana(char32_t c);     // ぁ-ゖ and ゝ ゞ
int32_t IsKatakana(char32_t c);     // ァ-ヺ, ヽ ヾ and the half-width katakana
int32_t IsKanji(char32_t c);        // CJK ideographs, 々 〆 ヶ as they stand in words
// Pixels the 24-pixel font advances for c: 12 for ASCII and half-width forms, else 24.
int32_t CharWidth(char32_t c);
// Katakana to hiragana (ヴ to ゔ, ヵ ヶ to か); full-width ASCII to ASCII; other characters
// as they are. ヷ-ヺ have no single hiragana and are written out by TypedKana.
char32_t FoldKana(char32_t c);
// A kana with a voicing mark after it (゛ ゜, their half-width and combining forms, as
// half-width katakana and decomposed text write them) as the one kana; 0 when the mark is
// not one or does not go with the kana.
char32_t WithVoicingMark(char32_t kana, char32_t mark);
// A full-width or half-width digit or Latin letter as ASCII; 0 for any other character.
char32_t AsciiOf(char32_t c);

// The reading of one character as the player types it, written to out as UTF-8 (12 bytes
// room): a hiragana both the romaji and the kana tables type (ゐ ゑ ゎ as い え わ), ー as -, a digit or Latin letter as
// itself, katakana folded to hiragana. Returns the bytes written, 0 for a character that
// is not typed (punctuation, symbols, emoji, spaces).
int32_t TypedForm(char32_t c, char* out);
// The letters the reading row spells a typed reading with, the printed spellings first.
int32_t ReadingRowLetters(const char* typed);
// The strokes kana input types a typed reading with (が is か then ゛); the kana row draws
// each one a full-width place wide.
int32_t ReadingRowStrokes(const char* typed);
// Sentence ends that close a line: 。！？ and their ASCII and half-width forms.
int32_t IsSentenceEnd(char32_t c);
