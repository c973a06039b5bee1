#include "typing/kana_record.h"
#include "typing/romaji_table.h"
#include <cstring>

KanaStat kanaRecord[INPUT_METHODS][KANA_SLOTS];
KanaStat kanaPlayTally[KANA_SLOTS];

int32_t KanaSlot(char32_t first, char32_t second) {
    int32_t row = FindSpellingRow(first, second);
    return row < KANA_SLOTS ? row : -1;
}

int32_t KanaJudged(int32_t method, int32_t slot) {
    if (method < 0 || method >= INPUT_METHODS || slot < 0 || slot >= KANA_SLOTS) return 0;
    return kanaRecord[method][slot].typed >= KANA_FEW_SAMPLES;
}

void StartKanaPlay() {
    std::memset(kanaPlayTally, 0, sizeof kanaPlayTally);
}

void StoreKanaPlay() {
}
