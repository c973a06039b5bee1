// Kana input on random kana lines and random strokes: it never crashes or writes past its
// row, every stroke it takes is the next stroke of the line (so what it took always spells
// the start of the line in strokes), a refused stroke changes nothing, and the line is
// complete exactly when all its strokes are taken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/input.h"
#include "typing/kana_input.h"
#include "platform/cp932.h"
#include "typing/kana_table.h"
#include "fuzz_cp932.h"

namespace {

enum { MOST_KANA = 40, MOST_STROKES = 160 };

void Require(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_kana: invariant at line %d broken\n", line);
    std::abort();
}

// The kana a line may hold, some of which (ゐ ゑ ゎ, small か and け) no key types.
const char32_t kanaChoices[] = U"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをんゔ";
const size_t kanaChoiceCount = sizeof kanaChoices / sizeof kanaChoices[0] - 1;

// The same kana as the keys type them, written out apart from the game's tables.
std::u32string StrokesOf(char32_t kana) {
    static const std::u32string voiced = U"かがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとどはばひびふぶへべほぼうゔ";
    static const std::u32string semiVoiced = U"はぱひぴふぷへぺほぽ";
    static const std::u32string keyless = U"ゎゐゑゕゖ";
    if (keyless.find(kana) != std::u32string::npos) return U"";
    for (size_t i = 0; i + 1 < voiced.size(); i += 2)
        if (voiced[i + 1] == kana) return {voiced[i], U'゛'};
    for (size_t i = 0; i + 1 < semiVoiced.size(); i += 2)
        if (semiVoiced[i + 1] == kana) return {semiVoiced[i], U'゜'};
    return {kana};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Byte 0: the line's length; then the kana, then the strokes: a key code, and Shift when
    // the byte after it is odd.
    size_t kanaCount = 1 + data[0] % MOST_KANA;
    size_t at = 1;
    std::u32string kana, strokes;
    bool typable = true;
    for (; kana.size() < kanaCount && at < size; at++) {
        char32_t c = kanaChoices[data[at] % kanaChoiceCount];
        kana += c;
        std::u32string parts = StrokesOf(c);
        typable = typable && !parts.empty();
        strokes += parts;
    }
    if (kana.empty()) return 0;
    std::string bytes = Cp932(kana);
    StartKanaLine(bytes.c_str());
    Require(kanaLine.usable == (typable ? 1 : 0));
    if (typable) Require(kanaLine.strokeCount == static_cast<int32_t>(strokes.size()));

    std::u32string taken;
    char row[KANA_LINE_STROKES + 2];
    for (size_t k = 0; at + 1 < size && k < MOST_STROKES; at += 2, k++) {
        int32_t stroke = data[at] | (data[at + 1] & 1 ? STROKE_SHIFT : 0);
        int32_t typedBefore = kanaLine.typed;
        int32_t accepted = TypeKanaStroke(stroke);
        if (accepted) {
            taken += KanaOfStroke(stroke);
            Require(taken == strokes.substr(0, taken.size()));
        }
        Require(kanaLine.typed == typedBefore + accepted);
        Require(kanaLine.typed == static_cast<int32_t>(taken.size()));
        Require((kanaLine.complete == 1) == (typable && taken.size() == strokes.size()));
        Require((KanaNextKana() != 0) == (typable && kanaLine.complete == 0));
        Require((KanaNextStroke() != 0) == (typable && kanaLine.complete == 0));
        if (typable && !kanaLine.complete) {
            Require(KanaOfStroke(KanaNextStroke()) == strokes[taken.size()]);
        }
        int32_t limit = static_cast<int32_t>(data[at + 1] >> 1) % (KANA_LINE_STROKES + 1);
        row[limit + 1] = 0x5A;
        int32_t length = WriteKanaRow(row, limit);
        Require(row[limit + 1] == 0x5A);
        Require(length == 2 * kanaLine.strokeCount);
        Require(std::strlen(row) <= static_cast<size_t>(limit));
    }
    return 0;
}
