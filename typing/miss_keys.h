// The keys pressed in place of each kana: across plays per input method and kana slot (the
// kana record's slots), kept in Save/MissKeys.Dat; and this play's, with what had been typed
// of the kana before the miss, for the results.
#pragma once
#include <cstdint>
#include "typing/kana_record.h"
#include "typing/typing_prefs.h"

enum { MISS_KEY_CANDIDATES = 8, MISS_KEYS_SHOWN = 3, PLAY_MISS_SLOTS = 256, MISS_PREFIX = 4 };

struct MissKey {
    int32_t key;        // a letter A-Z or '-' in romaji, a key stroke in kana input; 0 for none
    int32_t count;
};
// Most pressed first; a key beyond the candidates takes the place of the least pressed.
extern MissKey missKeys[INPUT_METHODS][KANA_SLOTS][MISS_KEY_CANDIDATES];

// This play's misses, one entry per kana, what was wanted and what was pressed.
struct PlayMiss {
    int32_t kana;                   // CP932, lead byte in bits 8-15
    char prefix[MISS_PREFIX + 1];   // the kana's letters typed before the miss (romaji)
    int32_t wanted, pressed;
    int32_t count;
};

// At the start of every play.
void StartMissKeys();
// A refused key: the kana it was charged to (its CP932 code and slot), the key the line
// wanted and the key pressed, and the kana's letters already typed.
void NoteMissedKey(int32_t method, int32_t kana, int32_t slot, const char* prefix, int32_t wanted, int32_t pressed);
// The same for this play's results alone, the record across plays left as it is (a replay).
void NotePlayMiss(int32_t method, int32_t kana, const char* prefix, int32_t wanted, int32_t pressed);
// The miss of a kana this play pressed most often, nullptr when it has none.
const PlayMiss* MostPressedInstead(int32_t kana);
// What the results show of it: (Ｓの後にＨ→Ｊ) in romaji, (し→と) in kana input, by the keys'
// kana. out holds size bytes, CP932.
void DescribeMiss(const PlayMiss& miss, int32_t method, char* out, int32_t size);
// The candidates of a slot most pressed first; returns how many (up to n) have a count.
int32_t MostPressedFor(int32_t method, int32_t slot, MissKey* out, int32_t n);
// A key's name as the results show it: a full-width letter, or the kana printed on the key.
void KeyName(int32_t method, int32_t key, char* out, int32_t size);

// When a play ends, once: the file written if the play added any.
void StoreMissKeys();
void LoadMissKeys();
void SaveMissKeys();
