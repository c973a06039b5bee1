// The results after a play: speed, correct and mistyped keys, accuracy, the best, and the
// kana the misses fell on, in the rows where the line's texts stood.
#include "typing/play_results.h"
#include "platform/cp932.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "platform/text.h"
#include "services/palette.h"
#include "typing/grades.h"
#include "typing/miss_keys.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/replay.h"
#include "typing/stage_play.h"
#include "typing/typing_prefs.h"

// A row from x 50 holds 80 bytes at 12 pixels each.
enum { SHOWN_KANA = 3, BYTE_ADVANCE = 12, PIECE_BYTES = 256, ROW_BYTES = 81 };

// Digits and the point are never a CP932 trail byte, so a run between them is whole text.
static bool IsFigure(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

void PutFigureText(int32_t x, int32_t y, const char* text, uint32_t colour) {
    char piece[PIECE_BYTES];
    int32_t at = 0;
    while (text[at] != '\0') {
        int32_t length = 1;
        if (!IsFigure(text[at])) {
            while (text[at + length] != '\0' && !IsFigure(text[at + length]) && length < PIECE_BYTES - 2) length++;
        }
        std::memcpy(piece, text + at, length);
        piece[length] = '\0';
        PutText(x + BYTE_ADVANCE * at, y, piece, colour, 0);
        at += length;
    }
}

// Speeds in kana strokes and in romaji letters cannot be compared: the row says which it is.
static void DrawFigures() {
    char row[160];
    std::snprintf(row, sizeof row, "打鍵速度（%s）%.2f 打/秒　正しい打鍵 %d　ミス %d　正確さ %.1f％",
                  InputMethodName(playCounts.method), PlayKeysPerSecond(), playCounts.correctKeys,
                  playCounts.missedKeys, PlayAccuracy());
    PutFigureText(50, 585, row, palette.white);
}

// Failed plays are never stored, so they only show the best there is to beat.
static void DrawBest() {
    if (practicePlaying) return;    // a practice's lines have no best of their own
    char row[128];
    if (replayPlaying) {
        std::snprintf(row, sizeof row, "リプレイ　自己ベスト %.2f 打/秒（記録は変わりません）", playCounts.bestBefore);
        PutFigureText(50, 610, row, palette.white);
        return;
    }
    bool cleared = stagePlay.failed == 0;
    if (cleared && IsNewBest() && playCounts.hadBest) {
        std::snprintf(row, sizeof row, "自己ベスト更新！　これまでのベスト %.2f 打/秒", playCounts.bestBefore);
        PutFigureText(50, 610, row, palette.red);
    } else if (cleared && IsNewBest()) {
        PutText(50, 610, "自己ベスト更新！　はじめての記録です", palette.red, 0);
    } else if (playCounts.hadBest) {
        std::snprintf(row, sizeof row, "自己ベスト %.2f 打/秒", playCounts.bestBefore);
        PutFigureText(50, 610, row, palette.white);
    }
}

// Each kana with the key pressed most often in its place; what does not fit the row goes on
// to the next.
static int32_t DrawMissedKana() {
    if (playCounts.missedKeys == 0) {
        if (playCounts.correctKeys > 0)
            PutText(50, 660, "ミスなし！　一度もまちがえずに打ちきりました。すばらしい！", palette.white, 0);
        return 1;
    }
    int32_t kana[SHOWN_KANA];
    int32_t misses[SHOWN_KANA];
    int32_t shown = MostMissedKana(kana, misses, SHOWN_KANA);
    if (shown == 0) return 1;
    char row[ROW_BYTES];
    int32_t length = std::snprintf(row, sizeof row, "ミスの多かった文字");
    int32_t rows = 0;
    for (int32_t i = 0; i < shown; i++) {
        char item[64];
        char glyph[3];
        Cp932Bytes(kana[i], glyph);
        int32_t at = std::snprintf(item, sizeof item, "　「%s」×%d", glyph, misses[i]);
        const PlayMiss* miss = MostPressedInstead(kana[i]);
        if (miss != nullptr) DescribeMiss(*miss, playCounts.method, item + at, static_cast<int32_t>(sizeof item) - at);
        int32_t itemLength = static_cast<int32_t>(std::strlen(item));
        if (length + itemLength > ROW_BYTES - 1) {
            PutFigureText(50, 660 + 25 * rows++, row, palette.white);
            length = std::snprintf(row, sizeof row, "　　");
        }
        std::memcpy(row + length, item, itemLength + 1);
        length += itemLength;
    }
    PutFigureText(50, 660 + 25 * rows++, row, palette.white);
    return rows;
}

// The ladder's name and the score it comes from; a play with no key typed has none.
static void DrawGrade(int32_t y) {
    if (playCounts.correctKeys == 0) return;
    double score = PlayGradeScore();
    char row[128];
    std::snprintf(row, sizeof row, "評価　%s（スコア %d）", GradeName(GradeStep(score, playCounts.method)),
                  static_cast<int32_t>(score + 0.5));
    PutFigureText(50, y, row, palette.white);
}

const char* InputMethodName(int32_t method) {
    return method == INPUT_KANA ? "かな入力" : "ローマ字";
}

void DrawPlayResults() {
    DrawFigures();
    DrawBest();
    int32_t missRows = DrawMissedKana();
    DrawGrade(660 + 25 * missRows);
    PutText(50, 735, replayPlaying ? "スペース：ステージ選択へ" : "Ｃ：苦手マップを見る", palette.white, 0);
}
