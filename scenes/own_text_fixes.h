// The player's corrections of readings, kept beside the text as Texts/<stem>.yomi (UTF-8,
// one "shown<TAB>typed" line each; data/README.md describes it) and laid over ownText each
// time the text is read. A correction belongs to a line by what the line shows, so it still
// finds its line when the text is read again with other readings around it.
#pragma once
#include <cstdint>
#include "typing/own_text_lines.h"

enum { READING_FIXES = 512, FIX_FILE_BYTES = READING_FIXES * (OWN_LINE_SHOWN_BYTES + OWN_LINE_TYPED_BYTES + 2) };

struct ReadingFix {
    char shown[OWN_LINE_SHOWN_BYTES];
    char typed[OWN_LINE_TYPED_BYTES];
};
struct ReadingFixes {
    ReadingFix fixes[READING_FIXES];
    int32_t count;
};
extern ReadingFixes readingFixes;

// The corrections file's name for a text's name: its stem with ".yomi".
void FixFileName(const char* textName, char* out, int32_t capacity);
// Reads the corrections from the file's bytes (a line that is not a correction is left out)
// and lays them over ownText. Returns how many lines they changed.
int32_t TakeReadingFixes(const char* bytes, int64_t size);
// Sets line k of ownText, and every line showing the same, to read `typed`; the correction
// joins the table (replacing one for the same line) and is queued to Texts/<fix file name>.
// 0 when typed is not a reading the game can play (empty, too long for the reading row, a
// character that is not typed) or the table is full: nothing then changes.
int32_t FixReading(int32_t k, const char* typed, const char* textName);

// Romaji as the player types it, turned into kana with the game's spellings: the whole
// letters as hiragana (UTF-8), with the letters of a kana not yet complete left at the end
// as typed, in lower case. Digits and - (ー) stay themselves. Returns 1 when nothing is
// left pending, so the kana are a whole reading; a lone N at the end counts as ん.
int32_t RomajiToKana(const char* letters, char* out, int32_t capacity);
