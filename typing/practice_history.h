// The practices the player has finished, kept in Save/Practice.Dat: how many in all, and the
// last sixteen with their focus kana and how each went. Like the scores, a new game leaves
// them alone.
#pragma once
#include <cstdint>
#include "typing/practice_pick.h"

enum { PRACTICE_SESSIONS = 16 };

struct PracticeSession {
    int32_t method;                     // INPUT_ROMAJI or INPUT_KANA
    int32_t level;                      // difficulty 0-3
    int32_t cleared;                    // 1 when every line was typed
    int32_t lines;                      // lines in the practice
    int32_t focus[PRACTICE_FOCUS];      // kana slots, -1 unused
    int32_t typed[PRACTICE_FOCUS];      // of each focus kana in this practice
    int32_t missed[PRACTICE_FOCUS];
};

struct PracticeHistory {
    int32_t total;                      // practices finished, ever
    int32_t count;                      // sessions held, 0-16
    PracticeSession sessions[PRACTICE_SESSIONS];    // oldest first
};
extern PracticeHistory practiceHistory;

// Missing, short, long or damaged files give the defaults for whatever they do not hold.
void LoadPracticeHistory();
// Writes the whole file.
void SavePracticeHistory();
// Joins the history, the oldest of sixteen dropping out; the file is not written.
void AddPracticeSession(const PracticeSession& session);
