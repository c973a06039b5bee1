// The results after a play: speed, correct and mistyped keys, accuracy, the best, and the
// kana the misses fell on, in the rows where the line's texts stood.
#include "typing/play_results.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "platform/text.h"
#include "shell/palette.h"
#include "typing/grades.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/stage_play.h"
#include "typing/typing_prefs.h"

enum { SHOWN_KANA = 3, BYTE_ADVANCE = 12, PIECE_BYTES = 256 };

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

static void DrawMissedKana() {
    if (playCounts.missedKeys == 0) {
        if (playCounts.correctKeys > 0)
            PutText(50, 660, "ミスなし！　一度もまちがえずに打ちきりました。すばらしい！", palette.white, 0);
        return;
    }
    int32_t kana[SHOWN_KANA];
    int32_t misses[SHOWN_KANA];
    int32_t shown = MostMissedKana(kana, misses, SHOWN_KANA);
    if (shown == 0) return;
    char row[128];
    int32_t length = std::snprintf(row, sizeof row, "ミスの多かった文字");
    for (int32_t i = 0; i < shown && length > 0 && length < static_cast<int32_t>(sizeof row); i++) {
        char glyph[3] = {static_cast<char>(kana[i] >> 8), static_cast<char>(kana[i] & 0xFF), '\0'};
        length += std::snprintf(row + length, sizeof row - length, "　「%s」×%d", glyph, misses[i]);
    }
    PutFigureText(50, 660, row, palette.white);
}

// The ladder's name and the score it comes from; a play with no key typed has none.
static void DrawGrade() {
    if (playCounts.correctKeys == 0) return;
    double score = PlayGradeScore();
    char row[128];
    std::snprintf(row, sizeof row, "評価　%s（スコア %d）", GradeName(GradeStep(score, playCounts.method)),
                  static_cast<int32_t>(score + 0.5));
    PutFigureText(50, 685, row, palette.white);
}

const char* InputMethodName(int32_t method) {
    return method == INPUT_KANA ? "かな入力" : "ローマ字";
}

void DrawPlayResults() {
    DrawFigures();
    DrawBest();
    DrawMissedKana();
    DrawGrade();
    PutText(50, 735, "Ｃ：苦手マップを見る", palette.white, 0);
}
