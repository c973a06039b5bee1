// 打鍵音: what a play lets the player hear of each key typed: nothing, a short sound on a
// miss (the default), or that and a tick on every right key. Kept in Save/KeySound.Dat,
// a file of its own beside the three the game has always had.
#pragma once
#include <cstdint>

enum { KEY_SOUNDS_NONE = 0, KEY_SOUNDS_MISSES = 1, KEY_SOUNDS_ALL = 2 };
extern int32_t keySounds;

// A missing, short or damaged file gives the default.
void LoadKeySounds();
// Sets the choice and writes the file at once, as the settings screen's other rows do; a
// value out of range stands for the default.
void SetKeySounds(int32_t choice);
// The play's part: one key typed, right (accepted 1) or a miss (accepted 0).
void SoundTypedKey(int32_t accepted);
