// Matching strokes against the line's kana split into strokes. Shift only matters on the keys
// that have a small kana or を: a key without one types its kana either way, so Shift held
// on from っ into the next stroke never breaks a line.
#include "typing/kana_input.h"
#include "platform/cp932.h"
#include "platform/input.h"
#include "typing/kana_table.h"

KanaLine kanaLine;

void StartKanaLine(const char* kanaCp932) {
    KanaLine& k = kanaLine;
    k.kanaCount = k.strokeCount = k.typed = 0;
    k.usable = kanaCp932 != nullptr && kanaCp932[0] != 0;
    for (const char* c = kanaCp932; k.usable && *c; c += 2) {
        char32_t kana = KanaFromCp932(c);
        char32_t parts[2];
        int32_t count = kana ? SplitKana(kana, parts) : 0;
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
    if (KanaOfStroke(stroke) != k.strokes[k.typed]) return 0;
    k.typed++;
    k.complete = k.typed == k.strokeCount;
    return 1;
}

int32_t WriteKanaRow(char* out, int32_t maxBytes) {
    const KanaLine& k = kanaLine;
    int32_t at = 0;
    for (int32_t s = 0; s < k.strokeCount; s++) {
        char bytes[3];
        Cp932Bytes(Cp932FromKana(k.strokes[s]), bytes);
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
    const KanaKey* key = KeyForKana(k.strokes[k.typed], &shift);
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
