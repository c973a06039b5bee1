// How the player likes to type: romaji with free or strict matching, or kana by key position;
// the spelling last used for each kana; whether the pace marker is shown. Kept in
// Save/Typing.Dat, beside the three files the game has always had.
#pragma once
#include <cstdint>

enum { TYPING_FILE_WORDS = 256, TYPING_SPELLING_SLOTS = TYPING_FILE_WORDS - 2 };
enum { ROMAJI_FREE = 0, ROMAJI_STRICT = 1, KANA_INPUT = 2 };
// Speeds typed in kana strokes cannot be compared with romaji letters: figures and records
// that depend on it are kept per input method.
enum { INPUT_ROMAJI = 0, INPUT_KANA = 1, INPUT_METHODS = 2 };

struct TypingPrefs {
    int32_t romajiMode;                             // ROMAJI_FREE, ROMAJI_STRICT or KANA_INPUT
    int32_t spelling[TYPING_SPELLING_SLOTS];        // per spelling row: variant + 1, 0 none yet
    int32_t paceHidden;                             // 1 when the player switched the pace marker off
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
// INPUT_KANA when the player types kana, else INPUT_ROMAJI (either matching).
int32_t InputMethod();
void SetPaceShown(int32_t shown);
// A replay types the best's keys in whatever spellings the best used, and keeps none of them:
// while it runs romaji matching is free (strict matching would refuse a best typed freely),
// and at its end the prefs are as they were before it.
void BorrowTypingPrefs();
void ReturnTypingPrefs();
