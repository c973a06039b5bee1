// The JIS kana layout (JIS X 6002) as the keys of a Japanese keyboard print it, read by key
// position, and how each kana of a line is typed on it: one stroke, or for a voiced or
// semi-voiced kana its base and then ゛ or ゜.
#pragma once
#include <cstdint>

enum { KANA_KEY_ROWS = 4, KANA_KEY_COLUMNS = 13 };

struct KanaKey {
    int16_t code;           // where the key sits: a key code of platform/input.h
    int16_t row, column;    // its place on the keyboard picture; row -1 for the stand-in for ろ
    char32_t plain;         // the kana it types, or ゛ or ゜
    char32_t shifted;       // with Shift: a small kana or を; 0 where Shift changes nothing
    const char* label;      // the letter or sign a JIS keyboard prints beside the kana (CP932)
};
extern const KanaKey kanaKeys[];
extern const int32_t kanaKeyCount;

enum : char32_t { VOICED_MARK = U'\u309B', SEMI_VOICED_MARK = U'\u309C' };

// The kana or mark a stroke (a key code, STROKE_SHIFT added while Shift was held) types;
// 0 for keys that type none.
char32_t KanaOfStroke(int32_t stroke);
// The key that types a kana or mark, nullptr when none does, and whether Shift goes with it.
const KanaKey* KeyForKana(char32_t symbol, bool* shift);
// The key that prints a digit or an upper-case Latin letter beside its kana; nullptr for
// anything else.
const KanaKey* KeyForLetter(char32_t letter);
// A kana as the strokes that type it: the kana itself, or its base and ゛ or ゜. Returns how
// many (1 or 2), 0 for a kana no key types.
int32_t SplitKana(char32_t kana, char32_t strokes[2]);
