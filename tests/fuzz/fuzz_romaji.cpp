// The romaji matcher on random kana lines and random keys: it never crashes or writes past
// its row, accepts a key exactly when some spelling goes on with it, completes a line only
// when the letters taken spell all of it, and always shows a way to finish.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "romaji_oracle.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"
#include "fuzz_cp932.h"

namespace {

enum { MOST_KANA = 24, MOST_KEYS = 96 };

// Names the broken invariant's line before stopping the run.
void Require(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_romaji: invariant at line %d broken\n", line);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Byte 0: the mode and a few remembered spellings; byte 1: the line's length.
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    typingPrefs.romajiMode = data[0] & 1 ? ROMAJI_STRICT : ROMAJI_FREE;
    size_t at = 2;
    for (int32_t k = 0; k < (data[0] >> 1) % 8 && at + 1 < size; k++, at += 2)
        RememberSpelling(data[at] % spellingRowCount, data[at + 1] % 6);
    size_t kanaCount = 1 + data[1] % MOST_KANA;
    std::u32string kana;
    for (; kana.size() < kanaCount && at < size; at++) {
        int32_t row = data[at] % spellingRowCount;
        if (spellingRows[row].kana[1] == 0) kana += spellingRows[row].kana[0];
    }
    if (kana.empty()) return 0;
    std::string bytes = Cp932(kana);
    romaji_oracle::Oracle oracle(kana);
    StartRomajiLine(bytes.c_str(), "");
    Require(romajiLine.usable == 1);

    std::string typed;
    char row[ROMAJI_ROW_BYTES + 2];
    for (size_t k = 0; at < size && k < MOST_KEYS; at++, k++) {
        int32_t key = data[at] % 32 < 26 ? 'A' + data[at] % 32 : data[at];
        bool wasComplete = romajiLine.complete == 1;
        int32_t accepted = TypeRomajiKey(key);
        if (typingPrefs.romajiMode == ROMAJI_FREE) {
            bool continues = !wasComplete && key >= 'A' && key <= 'Z' &&
                             oracle.Continues(0, typed + static_cast<char>(key));
            Require((accepted == 1) == continues);
        }
        if (accepted) typed += static_cast<char>(key);
        Require(romajiLine.typed == static_cast<int32_t>(typed.size()));
        if (typingPrefs.romajiMode == ROMAJI_FREE) {
            Require((romajiLine.complete == 1) == oracle.Completes(0, typed));
            row[ROMAJI_ROW_BYTES + 1] = 0x5A;
            int32_t length = WriteRomajiRow(row, ROMAJI_ROW_BYTES);
            Require(row[ROMAJI_ROW_BYTES + 1] == 0x5A);
            Require(static_cast<int32_t>(std::strlen(row)) == (length < ROMAJI_ROW_BYTES ? length : ROMAJI_ROW_BYTES));
            if (length <= ROMAJI_ROW_BYTES) Require(oracle.Completes(0, typed + std::string(row + typed.size())));
            int32_t next = RomajiNextKana();
            Require(romajiLine.complete ? next == 0 : next != 0);
        }
    }
    return 0;
}
