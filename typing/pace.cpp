// The pace marker. It stands in the gap under the reading row, a small upward triangle at
// the edge of the letter the best has reached, so it never covers a letter; it stops when
// the best would have finished the line.
#include "typing/pace.h"
#include "platform/draw.h"
#include "shell/stage_clock.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/scores.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/typing_prefs.h"

// The reading row starts at x 50 and the font's letters advance 12 pixels each; its glyphs
// end above y 634, and the panel's frame begins at 642.
enum { ROW_LEFT = 50, MARKER_TOP = 635, MARKER_BOTTOM = 642, MARKER_HALF = 5 };
static constexpr double letterAdvance = 12.0;

static double lineStart = 0.0;

void StartPaceLine(double now) {
    lineStart = now;
}

double PaceLetters(double bestKeysPerSecond, double now, int32_t lineLength) {
    if (!(bestKeysPerSecond > 0.0)) return -1.0;
    double elapsed = now - lineStart;
    if (!(elapsed > 0.0)) elapsed = 0.0;
    double letters = elapsed * bestKeysPerSecond;
    if (letters > lineLength) letters = lineLength;
    return letters;
}

int32_t PaceMarkerX(double letters, int32_t method) {
    // A kana stroke stands in the row as one full-width place, two letters wide.
    double advance = method == INPUT_KANA ? 2.0 * letterAdvance : letterAdvance;
    return ROW_LEFT + static_cast<int32_t>(letters * advance + 0.5);
}

void DrawPaceMarker() {
    // A practice borrows a stage's number and difficulty, but its lines are not that stage's.
    if (typingPrefs.paceHidden || practicePlaying) return;
    // The method the play began with: its speeds and its row's spacing.
    int32_t method = playCounts.method;
    const StageScore& best = ScoreFor(stageIndex, difficulty, method);
    if (best.playCount <= 0) return;
    double letters = PaceLetters(best.bestKeysPerSecond, StageTimer.load(), stagePlay.lineLength);
    if (letters < 0.0) return;
    int32_t x = PaceMarkerX(letters, method);
    FillTriangle(x, MARKER_TOP, x - MARKER_HALF, MARKER_BOTTOM, x + MARKER_HALF, MARKER_BOTTOM,
                 MakeColour(90, 220, 255), 1);
}
