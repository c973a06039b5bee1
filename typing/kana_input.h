// Kana input: a line typed in strokes of the JIS kana layout, read by key position. Each
// kana is one stroke, or two for a voiced or semi-voiced one (が is か then ゛), so unlike
// romaji a line has exactly one way to be typed.
#pragma once
#include <cstdint>

enum { KANA_LINE_KANA = 255, KANA_LINE_STROKES = 2 * KANA_LINE_KANA };

struct KanaLine {
    char32_t kana[KANA_LINE_KANA + 1];          // hiragana, 0 after the last
    int32_t kanaCount;
    char32_t strokes[KANA_LINE_STROKES];        // the kana or mark each stroke types
    int32_t strokeKana[KANA_LINE_STROKES];      // the kana each stroke belongs to
    int32_t strokeCount;
    int32_t typed;          // strokes accepted in this line
    int32_t complete;       // 1 once the last stroke is typed
    int32_t usable;         // 0 when some kana could not be read or has no key
};
extern KanaLine kanaLine;

// Kana are CP932 hiragana (katakana is folded), with a player's own text's digits, Latin
// letters and - (ー) as single ASCII bytes: ー is its own key, a digit or letter the key that
// prints it. nullptr or anything else leaves the line not usable, and then it takes no stroke.
void StartKanaLine(const char* kanaCp932);
// 1 when the stroke (a key code, STROKE_SHIFT added while Shift was held) is the line's next.
int32_t TypeKanaStroke(int32_t stroke);
// The reading row in strokes: two spaces (one full-width place) for each stroke typed, then
// the strokes still to type, が as か゛. out holds maxBytes + 1 bytes; returns the row's
// whole length, which is only as long as maxBytes allows in out.
int32_t WriteKanaRow(char* out, int32_t maxBytes);
// How many of the line's kana have all their strokes typed.
int32_t KanaDoneCount();
// CP932 code of the kana the next stroke belongs to (high byte first), 0 when there is none.
int32_t KanaNextKana();
// The stroke the line wants next (key code, STROKE_SHIFT when Shift goes with it), 0 when
// the line is complete or not usable.
int32_t KanaNextStroke();
// 1 when a stroke is of a key that types a kana or a mark, so a refused one is a miss; 0 for
// the key that stands in for ろ on keyboards without it.
int32_t IsKanaKeyStroke(int32_t stroke);
