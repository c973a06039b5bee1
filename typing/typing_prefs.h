// How the player likes to type: free or strict matching, and the spelling last used for each
// kana. Kept in Save/Typing.Dat, beside the three files the game has always had.
#pragma once
#include <cstdint>

enum { TYPING_FILE_WORDS = 256, TYPING_SPELLING_SLOTS = TYPING_FILE_WORDS - 1 };
enum { ROMAJI_FREE = 0, ROMAJI_STRICT = 1 };

struct TypingPrefs {
    int32_t romajiMode;                             // ROMAJI_FREE or ROMAJI_STRICT
    int32_t spelling[TYPING_SPELLING_SLOTS];        // per spelling row: variant + 1, 0 none yet
};
extern TypingPrefs typingPrefs;

// Missing, short, long or damaged files give the defaults for whatever they do not hold.
void LoadTypingPrefs();
// Writes the whole file, but only when something changed since it was read or written.
void SaveTypingPrefs();
// The player's spelling for a row, or -1 when there is none yet.
int32_t PreferredSpelling(int32_t row);
// 1 when this changed the remembered spelling.
int32_t RememberSpelling(int32_t row, int32_t variant);
void SetRomajiMode(int32_t mode);
