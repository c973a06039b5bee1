// The keyboard picture of kana input: the four rows of the JIS kana layout with each key's
// kana on it, as a Japanese keyboard prints it, and the two Shift keys at the ends of the
// bottom row.
#include "typing/kana_keyboard.h"
#include "platform/cp932.h"
#include <cstdio>
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/text.h"
#include "services/palette.h"
#include "typing/kana_table.h"
#include "widgets/menu_draw.h"

enum {
    KEY_PITCH = 24, KEY_SIZE = 22,
    KEYS_X = KANA_BOARD_X + 10, KEYS_Y = KANA_BOARD_Y + 34,
    SHIFT_WIDTH = 40, KANA_INSET = 2,
};
// Each row a little further right than the one above, as on a keyboard; the bottom row
// leaves room for the left Shift.
static const int32_t rowIndent[KANA_KEY_ROWS] = {0, 12, 18, SHIFT_WIDTH + 2};

static void DrawKey(int32_t x, int32_t y, int32_t width, bool lit) {
    if (lit) FillBox(x, y, x + width, y + KEY_SIZE, palette.red, 1);
    FillBox(x, y, x + width, y + KEY_SIZE, palette.white, 0);
}

// The key's kana in the small size, which leaves two pixels of the key on every side.
static void DrawKeyKana(int32_t x, int32_t y, char32_t kana) {
    char text[3];
    if (Cp932Bytes(Cp932FromKana(kana), text) == 0) return;
    PutSmallText(x + KANA_INSET, y + KANA_INSET, text, palette.white);
}

void DrawKanaKeyboard(int32_t stroke) {
    if (stroke == 0) return;
    int32_t code = stroke & ~STROKE_SHIFT;
    bool shift = (stroke & STROKE_SHIFT) != 0;
    DrawPanel(KANA_BOARD_X, KANA_BOARD_Y, KANA_BOARD_WIDTH, KANA_BOARD_HEIGHT);

    const char* label = "";
    char32_t plain = 0;
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        const KanaKey& key = kanaKeys[k];
        if (key.row < 0) continue;
        bool lit = key.code == code;
        if (lit) {
            label = key.label;
            plain = key.plain;
        }
        int32_t x = KEYS_X + rowIndent[key.row] + KEY_PITCH * key.column, y = KEYS_Y + KEY_PITCH * key.row;
        DrawKey(x, y, KEY_SIZE, lit);
        DrawKeyKana(x, y, key.plain);
    }
    // A kana whose key only a Japanese keyboard has (ろ) names the stand-in key as well, which
    // the picture cannot show.
    char both[48];
    const char* shown = label;
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        if (kanaKeys[k].row < 0 && plain != 0 && kanaKeys[k].plain == plain && !shift) {
            std::snprintf(both, sizeof both, "%.8s・%.8s", label, kanaKeys[k].label);
            shown = both;
            break;
        }
    }
    const int32_t bottom = KEYS_Y + KEY_PITCH * 3;
    DrawKey(KEYS_X, bottom, SHIFT_WIDTH, shift);
    DrawKey(KEYS_X + rowIndent[3] + KEY_PITCH * 11, bottom, SHIFT_WIDTH, shift);

    // The kana beside the key's letter: a beginner looks for the kana printed on the key.
    char kana[3];
    Cp932Bytes(Cp932FromKana(KanaOfStroke(stroke)), kana);
    char text[64];
    std::snprintf(text, sizeof text, shift ? "次のキー　Shift＋%s（%s）" : "次のキー　%s（%s）", shown, kana);
    PutText(KANA_BOARD_X + 10, KANA_BOARD_Y + 5, text, palette.white, 0);
}
