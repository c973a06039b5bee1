// The pace marker: a caret through the reading row at the edge of the letter the best has
// reached, with its foot, an upward triangle, in the gap under the row; it stops when the
// best would have finished the line. The caret goes down before the row's letters, whose
// edges then keep it off them, and in a colour no text has, so it is seen at a glance and
// never covers a letter.
#include "typing/pace.h"
#include "platform/draw.h"
#include "services/stage_clock.h"
#include "typing/ghost_record.h"
#include "typing/kana_input.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/replay.h"
#include "typing/romaji.h"
#include "typing/scores.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/text_play.h"
#include "typing/typing_prefs.h"

// The reading row starts at x 50 and the font's letters advance 12 pixels each; its glyphs
// stand in y 610-633, and the panel's frame begins at 642.
enum {
    ROW_LEFT = 50, ROW_TOP = 610, ROW_BOTTOM = 634, CARET_HALF = 1,
    MARKER_TOP = 635, MARKER_BOTTOM = 642, MARKER_HALF = 5,
};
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

// The kana the best had complete, and its letters into the next, as keys of the row the
// player sees: the best may have spelled a kana otherwise (SHI for SI), so it is placed by
// kana, at the player's own letters for the kana behind the player and at the row's
// spellings for those ahead.
static int32_t RowKeysAt(int32_t kanaDone, int32_t letters) {
    if (playCounts.method == INPUT_KANA && kanaLine.usable) {
        int32_t s = 0;
        while (s < kanaLine.strokeCount && kanaLine.strokeKana[s] < kanaDone) s++;
        int32_t end = s;
        while (end < kanaLine.strokeCount && kanaLine.strokeKana[end] == kanaDone) end++;
        return s + (letters < end - s ? letters : end - s);
    }
    if (!romajiLine.usable) return letters;
    int32_t complete = RomajiKanaComplete();
    int32_t keys = 0;
    if (kanaDone <= complete) {
        keys = PlayerLettersBefore(kanaDone);
    } else {
        char partial[ROMAJI_CHUNK_LETTERS + 2];
        LettersIntoKana(complete, partial, sizeof partial);
        int32_t into = 0;
        while (partial[into] != '\0') into++;
        keys = stagePlay.typedCount - into;
        int32_t p = complete;
        while (p < kanaDone && p < romajiLine.kanaCount) {
            for (const char* c = romajiLine.shown[p]; *c; c++) keys++;
            int32_t next = romajiLine.shownNext[p];
            if (next <= p) break;
            p = next;
        }
    }
    int32_t spelling = 0;
    if (kanaDone < romajiLine.kanaCount)
        for (const char* c = romajiLine.shown[kanaDone]; *c; c++) spelling++;
    if (kanaDone >= complete && kanaDone < romajiLine.kanaCount && spelling > 0 && letters > spelling - 1)
        letters = spelling - 1;
    return keys + letters;
}

// Where the recorded best stood at this moment of this line, in keys of the row; false when
// the best has no keys here.
bool GhostRowKeys(double now, int32_t* keys) {
    double ms = (now - lineStart) * 1000.0;
    if (!(ms > 0.0)) ms = 0.0;
    int32_t kanaDone = 0, letters = 0;
    if (!GhostProgress(stagePlay.lineIndex, static_cast<int32_t>(ms), &kanaDone, &letters)) return false;
    int32_t at = RowKeysAt(kanaDone, letters);
    if (at > stagePlay.lineLength) at = stagePlay.lineLength;
    *keys = at < 0 ? 0 : at;
    return true;
}

// Where the marker stands now; false when there is none to draw.
static bool PaceX(int32_t* x) {
    // A practice borrows a stage's number and difficulty, but its lines are not that stage's.
    // A replay is the best itself: its ghost would stand on its own keys.
    if (typingPrefs.paceHidden || practicePlaying || replayPlaying) return false;
    // The method the play began with: its speeds and its row's spacing.
    int32_t method = playCounts.method;
    int32_t ghostKeys = 0;
    if (GhostRowKeys(StageTimer.load(), &ghostKeys)) {
        *x = PaceMarkerX(ghostKeys, method);
        return true;
    }
    // A player's text races the text's own best, whatever the difficulty.
    const StageScore& best = ScoreFor(stageIndex, difficulty, method);
    bool any = ownTextPlaying ? playCounts.hadBest != 0 : best.playCount > 0;
    double bestSpeed = ownTextPlaying ? playCounts.bestBefore : best.bestKeysPerSecond;
    if (!any) return false;
    double letters = PaceLetters(bestSpeed, StageTimer.load(), stagePlay.lineLength);
    if (letters < 0.0) return false;
    *x = PaceMarkerX(letters, method);
    return true;
}

static uint32_t MarkerColour() { return MakeColour(90, 220, 255); }

void DrawPaceCaret() {
    int32_t x = 0;
    if (PaceX(&x)) FillBox(x - CARET_HALF, ROW_TOP, x + CARET_HALF + 1, ROW_BOTTOM, MarkerColour(), 1);
}

void DrawPaceMarker() {
    int32_t x = 0;
    if (!PaceX(&x)) return;
    FillTriangle(x, MARKER_TOP, x - MARKER_HALF, MARKER_BOTTOM, x + MARKER_HALF, MARKER_BOTTOM, MarkerColour(), 1);
}
