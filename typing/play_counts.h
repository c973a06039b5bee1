// What a play counts of the player's typing, for the results shown after it: correct and
// mistyped keys, the kana the misses fell on, and the figures made from them. Counting
// changes nothing in the play itself.
#pragma once
#include <cstdint>

enum { MISSED_KANA_SLOTS = 256 };

struct PlayCounts {
    int32_t correctKeys;
    int32_t missedKeys;
    int32_t kanaCount;                          // kana with at least one miss
    int32_t kana[MISSED_KANA_SLOTS];            // CP932 code, lead byte in bits 8-15
    int32_t kanaMisses[MISSED_KANA_SLOTS];
    int32_t method;                             // INPUT_ROMAJI or INPUT_KANA: what a key is
    int32_t hadBest;                            // the stage and difficulty (or the text) had a record
    double bestBefore;                          // its best keys per second, before this play
};
extern PlayCounts playCounts;

// At the start of a play; takes the input method and the best this play has to beat for it.
void ResetPlayCounts();
// A typed key (folded) that the line's matcher accepted or refused; kana is the kana that
// was next when it was typed, 0 when unknown. Only a refused letter A-Z is a miss.
void CountTypedKey(int32_t key, int32_t accepted, int32_t kana);
// Any key the line took or refused; a refused one is a miss when missable (a key that types
// something the line could have wanted), charged to kana.
void CountKeyStroke(int32_t accepted, int32_t missable, int32_t kana);
// The n most missed kana, most first (equal counts in the order they were first missed).
// Returns how many were written.
int32_t MostMissedKana(int32_t* kana, int32_t* misses, int32_t n);

// 0 when no time has passed.
double KeysPerSecond(int32_t keys, double seconds);
// Percent of the counted keys that were correct; 0 when none was typed.
double AccuracyPercent(int32_t correct, int32_t missed);
// This play's figures on the stage clock as it stands.
double PlayKeysPerSecond();
double PlayAccuracy();
// Whether this play beats the best the stage and difficulty had when it began.
bool IsNewBest();
// A confirmed clear joins the scores, which are written at once.
void StorePlayScore();
