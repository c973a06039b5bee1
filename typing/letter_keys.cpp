// Save/LetterKeys.Dat: 54 little-endian int32 words, no header: for A-Z and then -, the times
// the key was pressed where the line took it and, of them, those after a wrong key.
#include "typing/letter_keys.h"
#include <cstring>
#include "platform/files.h"

LetterKeyStat letterKeys[LETTER_KEYS];

static const char lettersPath[] = "Save/LetterKeys.Dat";
enum { FILE_WORDS = 2 * LETTER_KEYS, COUNT_LIMIT = 1 << 30 };
static int32_t changed = 0;
// A wrong key since the last one the line took.
static int32_t missPending = 0;

int32_t LetterKeyIndex(int32_t key) {
    if (key >= 'A' && key <= 'Z') return key - 'A';
    if (key == '-') return 26;
    return -1;
}

void NoteLetterKey(int32_t key, int32_t accepted) {
    if (!accepted) {
        if (LetterKeyIndex(key) >= 0) missPending = 1;
        return;
    }
    int32_t k = LetterKeyIndex(key);
    if (k < 0) return;
    LetterKeyStat& stat = letterKeys[k];
    if (stat.typed < COUNT_LIMIT) {
        stat.typed++;
        if (missPending) stat.missed++;
    }
    missPending = 0;
    changed = 1;
}

void StoreLetterKeys() {
    missPending = 0;
    if (!changed) return;
    int32_t words[FILE_WORDS];
    for (int32_t k = 0; k < LETTER_KEYS; k++) {
        words[2 * k] = letterKeys[k].typed;
        words[2 * k + 1] = letterKeys[k].missed;
    }
    if (QueueSaveWords(lettersPath, words, FILE_WORDS)) changed = 0;
}

void LoadLetterKeys() {
    std::memset(letterKeys, 0, sizeof letterKeys);
    changed = 0;
    missPending = 0;
    int32_t words[FILE_WORDS] = {};
    long got = ReadSaveWords(lettersPath, words, FILE_WORDS);
    for (int32_t k = 0; k < LETTER_KEYS && 2 * k + 1 < got; k++) {
        int32_t typed = words[2 * k], missed = words[2 * k + 1];
        if (typed < 0 || missed < 0 || missed > typed || typed > COUNT_LIMIT) continue;
        letterKeys[k] = {typed, missed};
    }
}
