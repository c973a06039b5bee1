// Save/Typing.Dat: 256 little-endian int32 words, no header. Word 0 is the input choice
// (0 romaji free, 1 romaji strict, 2 kana); word 1 + r holds the spelling last used for
// spelling row r, as its variant + 1, 0 for none; rows the table does not have stay 0.
// Word 255 is 1 when the pace marker is switched off. Files from before the kana choice and
// the pace marker held 0 in word 255, as no spelling row reached it, so they read unchanged.
#include "typing/typing_prefs.h"
#include <cstring>
#include "platform/files.h"
#include "typing/romaji_table.h"

TypingPrefs typingPrefs;

static const char typingPath[] = "Save/Typing.Dat";
// Writing costs an fsync: the file is only written when the player's habits changed.
static int32_t prefsChanged = 0;

static int32_t ValidVariant(int32_t row, int32_t stored) {
    if (row >= spellingRowCount) return 0;
    // Rows of ん, っ and the pairs also have their form that depends on what follows.
    int32_t variants = SpellingCount(row);
    if (row == rowSyllabicN || row == rowSmallTsu || spellingRows[row].kana[1] != 0) variants++;
    return stored >= 0 && stored <= variants ? stored : 0;
}

void LoadTypingPrefs() {
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    prefsChanged = 0;
    int32_t words[TYPING_FILE_WORDS] = {};
    if (ReadSaveWords(typingPath, words, TYPING_FILE_WORDS) < 1) return;
    typingPrefs.romajiMode = words[0] == ROMAJI_STRICT || words[0] == KANA_INPUT ? words[0] : ROMAJI_FREE;
    for (int32_t row = 0; row < TYPING_SPELLING_SLOTS; row++) {
        typingPrefs.spelling[row] = ValidVariant(row, words[1 + row]);
    }
    typingPrefs.paceHidden = words[TYPING_FILE_WORDS - 1] == 1;
}

void SaveTypingPrefs() {
    if (!prefsChanged) return;
    int32_t words[TYPING_FILE_WORDS];
    for (int32_t i = 0; i < TYPING_FILE_WORDS; i++)
        words[i] = i == 0                       ? typingPrefs.romajiMode
                   : i == TYPING_FILE_WORDS - 1 ? typingPrefs.paceHidden
                                                : typingPrefs.spelling[i - 1];
    // A write that cannot happen (no Save folder) stays due and is tried at the next save.
    if (QueueSaveWords(typingPath, words, TYPING_FILE_WORDS)) prefsChanged = 0;
}

int32_t PreferredSpelling(int32_t row) {
    if (row < 0 || row >= TYPING_SPELLING_SLOTS) return -1;
    return typingPrefs.spelling[row] - 1;
}

int32_t RememberSpelling(int32_t row, int32_t variant) {
    if (row < 0 || row >= TYPING_SPELLING_SLOTS || row >= spellingRowCount) return 0;
    if (typingPrefs.spelling[row] == variant + 1) return 0;
    typingPrefs.spelling[row] = variant + 1;
    prefsChanged = 1;
    return 1;
}

void SetRomajiMode(int32_t mode) {
    if (mode != ROMAJI_STRICT && mode != KANA_INPUT) mode = ROMAJI_FREE;
    if (typingPrefs.romajiMode == mode) return;
    typingPrefs.romajiMode = mode;
    prefsChanged = 1;
}

int32_t InputMethod() {
    return typingPrefs.romajiMode == KANA_INPUT ? INPUT_KANA : INPUT_ROMAJI;
}

void SetPaceShown(int32_t shown) {
    int32_t hidden = shown ? 0 : 1;
    if (typingPrefs.paceHidden == hidden) return;
    typingPrefs.paceHidden = hidden;
    prefsChanged = 1;
}

static TypingPrefs lentPrefs;
static int32_t lentChanged = 0;
static int32_t lent = 0;

void BorrowTypingPrefs() {
    if (lent) return;
    lentPrefs = typingPrefs;
    lentChanged = prefsChanged;
    lent = 1;
    if (typingPrefs.romajiMode == ROMAJI_STRICT) typingPrefs.romajiMode = ROMAJI_FREE;
}

void ReturnTypingPrefs() {
    if (!lent) return;
    typingPrefs = lentPrefs;
    prefsChanged = lentChanged;
    lent = 0;
}
