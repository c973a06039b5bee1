// The romaji spellings that the common Japanese input methods share: one row per kana, and
// one per kana pair that a single spelling types at once (しゃ SHA, ふぁ FA).
#pragma once
#include <cstdint>

enum { SPELLINGS_PER_ROW = 6, SPELLING_LETTERS = 5 };

struct SpellingRow {
    char32_t kana[2];                           // hiragana; kana[1] is 0 for one kana
    const char* spellings[SPELLINGS_PER_ROW];   // the printed reading's spelling first; nullptr ends
    int32_t printedJoins;                       // pairs: 1 when the printed reading types the pair at once
};

extern const SpellingRow spellingRows[];
extern const int32_t spellingRowCount;

// Row of the pair first+second (second 0 for a single kana), or -1.
int32_t FindSpellingRow(char32_t first, char32_t second);
// How many listed spellings a row has. The variant numbered by this count is the row's
// form that depends on what follows: a lone N for ん, a doubled consonant for っ, and for a
// pair row the two kana typed one by one.
int32_t SpellingCount(int32_t row);

extern const int32_t rowSyllabicN;     // ん
extern const int32_t rowSmallTsu;      // っ
