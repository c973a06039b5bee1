// Choosing a practice from the player's per-kana record: the five kana it works on, and the
// course lines of the stages played that hold those kana most densely, beside the lines of
// the player's own text read last (ownText) that hold them.
#pragma once
#include <cstdint>
#include "data/courses.h"

enum { PRACTICE_FOCUS = 5, PRACTICE_LINES_MIN = 15, PRACTICE_LINES_MAX = 20, LINE_SLOTS = 256,
       // The stage of a line of the player's own text; its line is its index in ownText.
       PRACTICE_OWN_TEXT = -1 };

struct PracticePick {
    int32_t focus[PRACTICE_FOCUS];      // kana slots, weakest first; -1 past focusCount
    int32_t focusCount;
    int32_t fromHistory;                // 0: nothing judged yet, a sample of the kana beginners miss
    int32_t lineCount;
    int32_t stage[PRACTICE_LINES_MAX];  // the lines in course order, by stage, then by line; own text last
    int32_t line[PRACTICE_LINES_MAX];
    int32_t stagePlayed[STAGE_COUNT];   // the stages the lines were drawn from
    int32_t ownLines;                   // of the lines, those of the player's own text
};
extern PracticePick practicePick;

// A stage counts as played once it has a clear mark or time or a score in either input method.
int32_t StagePlayed(int32_t stage);
// Fills practicePick from kanaRecord[method], the clear records and the scores.
void PickPractice(int32_t method);
// The kana slots of a line's CP932 kana, a pair taking one slot where the romaji table has
// it; kana the table lacks are passed over. Returns how many were written.
int32_t LineKanaSlots(const char* kanaCp932, int32_t* slots, int32_t max);
// The same for a typed form of the player's own text (UTF-8 hiragana, digits, letters, -).
int32_t TypedKanaSlots(const char* typed, int32_t* slots, int32_t max);
// Letters of a reading before its first space.
int32_t ReadingLetters(const char* reading);
// How much a judged kana troubles the player: its miss rate, plus its slowness against the
// player's own average time; -1 for a kana with too few samples.
double KanaWeakness(int32_t method, int32_t slot);
