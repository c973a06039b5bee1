// The letter keys of romaji typing, A-Z and - (for ー), across plays: how often each was pressed
// where the line took it, and how often a wrong key came first. Kept in Save/LetterKeys.Dat,
// which a new game leaves alone; 苦手マップ draws it as a keyboard.
#pragma once
#include <cstdint>

enum { LETTER_KEYS = 27 };      // A-Z, then -

struct LetterKeyStat {
    int32_t typed;      // pressed where the line took it
    int32_t missed;     // of them, those a wrong key came before
};
extern LetterKeyStat letterKeys[LETTER_KEYS];

// 0-25 for A-Z, 26 for -, -1 for any other key.
int32_t LetterKeyIndex(int32_t key);
// After every key of a romaji line in a play (a replay counts none): the key, and whether the
// line took it. A key taken after a wrong one counts a miss for the key taken, the one the
// player was after.
void NoteLetterKey(int32_t key, int32_t accepted);
// When a play ends (a clear, a failure or leaving it), once: the file written if it changed.
void StoreLetterKeys();
// At start-up. A pair the game could not have written (a count below 0, more misses than
// presses) reads as empty, the rest as they are.
void LoadLetterKeys();
