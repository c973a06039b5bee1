// Matching strokes against the line's kana split into strokes. Shift only matters on the keys
// that have a small kana or を: a key without one types its kana either way, so Shift held
// on from っ into the next stroke never breaks a line.
#include "typing/kana_input.h"
#include "platform/cp932.h"
#include "platform/input.h"
#include "typing/kana_table.h"

KanaLine kanaLine;

// A digit or a Latin letter is typed as itself, by the key that prints it; ー has a key of
// its own in the kana layout.
static bool IsLetterStroke(char32_t symbol) {
    return (symbol >= '0' && symbol <= '9') || (symbol >= 'A' && symbol <= 'Z');
}

// Kana take two bytes; a digit, a letter (folded to upper case) or - (ー) one.
static int32_t ReadLineChar(const char* text, char32_t* c) {
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (first == '-') *c = U'ー';
    else if ((first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z')) *c = first;
    else if (first >= 'a' && first <= 'z') *c = first - ('a' - 'A');
    else if (first < 0x80) *c = 0;
    else {
        *c = KanaFromCp932(text);
        return 2;
    }
    return 1;
}

void StartKanaLine(const char* kanaCp932) {
    KanaLine& k = kanaLine;
    k.kanaCount = k.strokeCount = k.typed = 0;
    k.usable = kanaCp932 != nullptr && kanaCp932[0] != 0;
    for (const char* c = kanaCp932; k.usable && *c;) {
        char32_t kana = 0;
        c += ReadLineChar(c, &kana);
        char32_t parts[2];
        int32_t count = 0;
        if (IsLetterStroke(kana)) {
            parts[0] = kana;
            count = KeyForLetter(kana) ? 1 : 0;
        } else if (kana) {
            count = SplitKana(kana, parts);
        }
        if (count == 0 || k.kanaCount >= KANA_LINE_KANA) {
            k.usable = 0;
            break;
        }
        for (int32_t i = 0; i < count; i++) {
            k.strokes[k.strokeCount] = parts[i];
            k.strokeKana[k.strokeCount++] = k.kanaCount;
        }
        k.kana[k.kanaCount++] = kana;
    }
    if (!k.usable) k.kanaCount = k.strokeCount = 0;
    k.kana[k.kanaCount] = 0;
    k.complete = k.usable && k.strokeCount == 0;
}

int32_t TypeKanaStroke(int32_t stroke) {
    KanaLine& k = kanaLine;
    if (!k.usable || k.complete || k.typed >= k.strokeCount) return 0;
    char32_t wanted = k.strokes[k.typed];
    if (IsLetterStroke(wanted)) {
        // The key's place decides, whatever kana it also prints; Shift does not matter.
        if ((stroke & ~STROKE_SHIFT) != KeyForLetter(wanted)->code) return 0;
    } else if (KanaOfStroke(stroke) != wanted) {
        return 0;
    }
    k.typed++;
    k.complete = k.typed == k.strokeCount;
    return 1;
}

// How the row draws a stroke: a kana or mark as itself, a digit or letter full-width, so
// every stroke takes one full-width place.
static int32_t StrokeCp932(char32_t symbol) {
    if (symbol >= '0' && symbol <= '9') return 0x824F + static_cast<int32_t>(symbol - '0');
    if (symbol >= 'A' && symbol <= 'Z') return 0x8260 + static_cast<int32_t>(symbol - 'A');
    return Cp932FromKana(symbol);
}

int32_t WriteKanaRow(char* out, int32_t maxBytes) {
    const KanaLine& k = kanaLine;
    int32_t at = 0;
    for (int32_t s = 0; s < k.strokeCount; s++) {
        char bytes[3];
        Cp932Bytes(StrokeCp932(k.strokes[s]), bytes);
        if (s < k.typed) bytes[0] = bytes[1] = ' ';
        // A character is written whole or not at all.
        if (at + 2 <= maxBytes) {
            out[at] = bytes[0];
            out[at + 1] = bytes[1];
        } else if (at < maxBytes) {
            out[at] = 0;
        }
        at += 2;
    }
    out[at < maxBytes ? at : maxBytes] = 0;
    return at;
}

int32_t KanaDoneCount() {
    const KanaLine& k = kanaLine;
    if (k.complete) return k.kanaCount;
    return k.typed < k.strokeCount ? k.strokeKana[k.typed] : 0;
}

int32_t KanaNextKana() {
    const KanaLine& k = kanaLine;
    if (!k.usable || k.complete || k.typed >= k.strokeCount) return 0;
    return Cp932FromKana(k.kana[k.strokeKana[k.typed]]);
}

int32_t KanaNextStroke() {
    const KanaLine& k = kanaLine;
    if (!k.usable || k.complete || k.typed >= k.strokeCount) return 0;
    bool shift = false;
    const KanaKey* key = IsLetterStroke(k.strokes[k.typed]) ? KeyForLetter(k.strokes[k.typed])
                                                             : KeyForKana(k.strokes[k.typed], &shift);
    if (!key) return 0;
    return key->code | (shift ? STROKE_SHIFT : 0);
}

// The stand-in for ろ is 半角/全角 on a Japanese keyboard, which switches the input method:
// pressing it there when ろ is not due must not count against the player.
int32_t IsKanaKeyStroke(int32_t stroke) {
    int32_t code = stroke & ~STROKE_SHIFT;
    for (int32_t k = 0; k < kanaKeyCount; k++)
        if (kanaKeys[k].code == code) return kanaKeys[k].row >= 0;
    return 0;
}
