// The key map: the letters in the rows of a keyboard, the number row holding only - (right of
// 0, where ー is typed), with the legend of the scale under them and the key missed most.
#include "typing/key_map.h"
#include <cstdio>
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/letter_keys.h"
#include "typing/play_results.h"

enum { ROW_LEFT = 150, TOP = 96, LEGEND_TOP = 440 };

static const char* const keyRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Each row's shift to the right of the one above, as keyboards stagger them.
static const int32_t rowShift[3] = {0, 22, 55};
static const char* const keyLabels[LETTER_KEYS] = {
    "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ", "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ",
    "Ｏ", "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ", "－",
};
// Below the miss rate's scale, which the kana map draws for both.
static const char* const legendTexts[] = {
    "灰色：まだ10回に満たないキー",
    "ミス率：そのキーを打つ前にほかのキーを押した割合", "Ｘ／戻る：ステージ選択へ",
};

static uint32_t keyColour[LETTER_KEYS];
static uint32_t keyText[LETTER_KEYS];
static char worstText[96];

void KeyMapCellOrigin(int32_t index, int32_t* x, int32_t* y) {
    *x = ROW_LEFT;
    *y = TOP;
    if (index == 26) {      // -, right of 0 in the number row, half a key left of P's column
        *x = ROW_LEFT + 10 * KEY_MAP_PITCH - KEY_MAP_PITCH / 2;
        return;
    }
    for (int32_t r = 0; r < 3; r++)
        for (int32_t c = 0; keyRows[r][c] != '\0'; c++)
            if (keyRows[r][c] - 'A' == index) {
                *x = ROW_LEFT + rowShift[r] + c * KEY_MAP_PITCH;
                *y = TOP + (r + 1) * KEY_MAP_PITCH;
            }
}

void TakeKeyMapFigures() {
    uint32_t grey = MakeColour(70, 70, 70);
    uint32_t greyText = MakeColour(150, 150, 150);
    int32_t worst = -1;
    double worstRate = -1.0;
    for (int32_t k = 0; k < LETTER_KEYS; k++) {
        const LetterKeyStat& stat = letterKeys[k];
        keyColour[k] = grey;
        keyText[k] = greyText;
        if (stat.typed < KANA_FEW_SAMPLES) continue;
        double rate = static_cast<double>(stat.missed) / stat.typed;
        keyColour[k] = MissRateColour(rate);
        keyText[k] = palette.black;
        if (rate > worstRate) worstRate = rate, worst = k;
    }
    if (worst >= 0)
        std::snprintf(worstText, sizeof worstText, "いちばん苦手なキー「%s」　ミス率 %.0f％　%d 回", keyLabels[worst],
                      worstRate * 100.0, letterKeys[worst].typed);
    else
        std::snprintf(worstText, sizeof worstText, "まだ記録が足りません。ローマ字で遊ぶほど埋まります");
}

static void DrawLegend() {
    int32_t x = ROW_LEFT;
    DrawMissRateScale(x, LEGEND_TOP);
    FillBox(x, LEGEND_TOP + 34, x + 46, LEGEND_TOP + 58, MakeColour(70, 70, 70), 1);
    PutText(x + 60, LEGEND_TOP + 34, legendTexts[0], palette.white, 0);
    PutText(x, LEGEND_TOP + 70, legendTexts[1], palette.white, 0);
    PutFigureText(x, LEGEND_TOP + 110, worstText, palette.white);
    PutText(x, LEGEND_TOP + 150, legendTexts[2], palette.white, 0);
}

void DrawKeyMap() {
    for (int32_t k = 0; k < LETTER_KEYS; k++) {
        int32_t x, y;
        KeyMapCellOrigin(k, &x, &y);
        FillBox(x, y, x + KEY_MAP_CELL, y + KEY_MAP_CELL, keyColour[k], 1);
        PutText(x + (KEY_MAP_CELL - 24) / 2, y + (KEY_MAP_CELL - 24) / 2, keyLabels[k], keyText[k], 0);
    }
    DrawLegend();
}
