// The kana layout, one row per key, and the voiced kana as their two strokes.
#include "typing/kana_table.h"
#include "platform/input.h"

// Row 0 is the digit row, 3 the bottom row; columns count from the leftmost key of each.
// The shifted signs (、。・「」) are left out: a line holds kana only, so on those keys
// Shift changes nothing, as on the keys without a small kana.
const KanaKey kanaKeys[] = {
    {2, 0, 0, U'ぬ', 0, "1"},        {3, 0, 1, U'ふ', 0, "2"},
    {4, 0, 2, U'あ', U'ぁ', "3"},    {5, 0, 3, U'う', U'ぅ', "4"},
    {6, 0, 4, U'え', U'ぇ', "5"},    {7, 0, 5, U'お', U'ぉ', "6"},
    {8, 0, 6, U'や', U'ゃ', "7"},    {9, 0, 7, U'ゆ', U'ゅ', "8"},
    {10, 0, 8, U'よ', U'ょ', "9"},   {11, 0, 9, U'わ', U'を', "0"},
    {12, 0, 10, U'ほ', 0, "-"},      {13, 0, 11, U'へ', 0, "^"},
    {KEY_YEN, 0, 12, U'ー', 0, "￥"},
    {16, 1, 0, U'た', 0, "Q"},       {17, 1, 1, U'て', 0, "W"},
    {18, 1, 2, U'い', U'ぃ', "E"},   {19, 1, 3, U'す', 0, "R"},
    {20, 1, 4, U'か', 0, "T"},       {21, 1, 5, U'ん', 0, "Y"},
    {22, 1, 6, U'な', 0, "U"},       {23, 1, 7, U'に', 0, "I"},
    {24, 1, 8, U'ら', 0, "O"},       {25, 1, 9, U'せ', 0, "P"},
    {26, 1, 10, VOICED_MARK, 0, "@"}, {27, 1, 11, SEMI_VOICED_MARK, 0, "["},
    {30, 2, 0, U'ち', 0, "A"},       {31, 2, 1, U'と', 0, "S"},
    {32, 2, 2, U'し', 0, "D"},       {33, 2, 3, U'は', 0, "F"},
    {34, 2, 4, U'き', 0, "G"},       {35, 2, 5, U'く', 0, "H"},
    {36, 2, 6, U'ま', 0, "J"},       {37, 2, 7, U'の', 0, "K"},
    {38, 2, 8, U'り', 0, "L"},       {39, 2, 9, U'れ', 0, ";"},
    {40, 2, 10, U'け', 0, ":"},      {43, 2, 11, U'む', 0, "]"},
    {44, 3, 0, U'つ', U'っ', "Z"},   {45, 3, 1, U'さ', 0, "X"},
    {46, 3, 2, U'そ', 0, "C"},       {47, 3, 3, U'ひ', 0, "V"},
    {48, 3, 4, U'こ', 0, "B"},       {49, 3, 5, U'み', 0, "N"},
    {50, 3, 6, U'も', 0, "M"},       {51, 3, 7, U'ね', 0, ","},
    {52, 3, 8, U'る', 0, "."},       {53, 3, 9, U'め', 0, "/"},
    {KEY_RO, 3, 10, U'ろ', 0, "＼"},
    // Keyboards without the ろ key: the key left of 1, which the kana layout leaves empty
    // (半角/全角 on a Japanese keyboard, which has ろ of its own).
    {41, -1, 0, U'ろ', 0, "`"},
};
const int32_t kanaKeyCount = sizeof kanaKeys / sizeof kanaKeys[0];

// Each voiced kana after its base: the two strokes that type it.
static const char32_t voiced[] = U"かがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとどはばひびふぶへべほぼうゔ";
static const char32_t semiVoiced[] = U"はぱひぴふぷへぺほぽ";

char32_t KanaOfStroke(int32_t stroke) {
    int32_t code = stroke & ~STROKE_SHIFT;
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        const KanaKey& key = kanaKeys[k];
        if (key.code != code) continue;
        return (stroke & STROKE_SHIFT) && key.shifted ? key.shifted : key.plain;
    }
    return 0;
}

const KanaKey* KeyForKana(char32_t symbol, bool* shift) {
    if (symbol == 0) return nullptr;
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        if (kanaKeys[k].plain != symbol && kanaKeys[k].shifted != symbol) continue;
        if (shift) *shift = kanaKeys[k].plain != symbol;
        return &kanaKeys[k];
    }
    return nullptr;
}

const KanaKey* KeyForLetter(char32_t letter) {
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        const char* label = kanaKeys[k].label;
        if (kanaKeys[k].row >= 0 && static_cast<unsigned char>(label[0]) == letter && label[1] == 0) return &kanaKeys[k];
    }
    return nullptr;
}

int32_t SplitKana(char32_t kana, char32_t strokes[2]) {
    for (int32_t i = 0; voiced[i] != 0; i += 2) {
        if (voiced[i + 1] != kana) continue;
        strokes[0] = voiced[i];
        strokes[1] = VOICED_MARK;
        return 2;
    }
    for (int32_t i = 0; semiVoiced[i] != 0; i += 2) {
        if (semiVoiced[i + 1] != kana) continue;
        strokes[0] = semiVoiced[i];
        strokes[1] = SEMI_VOICED_MARK;
        return 2;
    }
    if (kana == VOICED_MARK || kana == SEMI_VOICED_MARK || !KeyForKana(kana, nullptr)) return 0;
    strokes[0] = kana;
    return 1;
}
