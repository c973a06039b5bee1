// The bests and the history chart of the stage select, drawn over its info panel's last
// row, which the stage texts leave empty.
#include "typing/stage_scores.h"
#include <cstdio>
#include <cstdlib>
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "typing/grades.h"
#include "typing/play_results.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"

enum {
    BEST_Y = 735,
    CHART_X1 = 800, CHART_Y1 = 737, CHART_X2 = 1000, CHART_Y2 = 762,     // x2, y2 exclusive
    CHART_INSET = 3,
    GRADE_X = 746,      // a name of up to four full-width letters before the chart
};
static const char* const levelNames[4] = {"EASY", "NORMAL", "HARD", "LUNATIC"};
// After the input method's name (four full-width characters from x 50), each difficulty's
// name and a best of up to 99.99 at 12 pixels a character, with two characters of space
// between them and more before the chart: "LUNATIC 99.99" ends at 782.
static const int32_t levelX[4] = {170, 314, 482, 626};
// The most the figure's places hold; a best above it (the file allows 100) shows as it.
static const double shownLimit = 99.99;

// Integer Bresenham in any direction, plotting both ends. dy is kept negative so one error term
// serves both axes: (0,0) to (3,1) plots (0,0), (1,0), (2,1), (3,1).
static void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        PlotPixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Taken once before both tests, so a diagonal step can move x and y together.
        int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

// Ten places across, the best at the top and standing still at the bottom, so one stage's
// charts compare at a glance.
static void DrawHistoryChart(const StageScore& score) {
    FillBox(CHART_X1, CHART_Y1, CHART_X2, CHART_Y2, palette.white, 0);
    const int32_t left = CHART_X1 + CHART_INSET, bottom = CHART_Y2 - 1 - CHART_INSET;
    // 233 pixels, so play 9 lands on x 996, leaving room for its 3-pixel marker inside the box.
    const int32_t width = CHART_X2 - CHART_X1 - 1 - 2 * CHART_INSET;
    const int32_t height = CHART_Y2 - CHART_Y1 - 1 - 2 * CHART_INSET;
    int32_t lastX = 0, lastY = 0;
    for (int32_t i = 0; i < score.playCount; i++) {
        // A best of zero would make this 0/0, and converting NaN to an integer is undefined.
        double share = score.bestKeysPerSecond > 0.0 ? score.history[i] / score.bestKeysPerSecond : 0.0;
        int32_t x = left + i * width / (SCORE_HISTORY - 1);
        int32_t y = bottom - static_cast<int32_t>(share * height);
        if (i > 0) DrawLine(lastX, lastY, x, y, palette.red);
        FillBox(x - 1, y - 1, x + 2, y + 2, palette.red, 1);
        lastX = x;
        lastY = y;
    }
}

// The bests of the input method the player types with now: the other's are not comparable.
void DrawStageScores(int32_t stage, int32_t level) {
    if (stage < 0 || stage >= 8) return;
    int32_t method = InputMethod();
    PutText(50, BEST_Y, InputMethodName(method), palette.white, 0);
    for (int32_t d = 0; d < 4; d++) {
        const StageScore& score = ScoreFor(stage, d, method);
        char text[32];
        double best = score.bestKeysPerSecond < shownLimit ? score.bestKeysPerSecond : shownLimit;
        if (score.playCount > 0) std::snprintf(text, sizeof text, "%s %.2f", levelNames[d], best);
        else std::snprintf(text, sizeof text, "%s -", levelNames[d]);
        PutFigureText(levelX[d], BEST_Y, text, d == level ? palette.red : palette.white);
    }
    // The best grade of the chosen difficulty, between its speed and the chart.
    if (level >= 0 && level < 4 && bestGrades[method][stage][level] > 0.0)
        PutText(GRADE_X, BEST_Y, GradeName(GradeStep(bestGrades[method][stage][level], method)), palette.white, 0);
    if (level >= 0 && level < 4 && ScoreFor(stage, level, method).playCount > 0)
        DrawHistoryChart(ScoreFor(stage, level, method));
}
