// The typing screen: what a play draws over its picture. Reads the play and changes nothing.
#include "typing/typing_screen.h"
#include <cmath>
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "services/picture_pool.h"
#include "services/stage_clock.h"
#include "typing/kana_input.h"
#include "typing/kana_keyboard.h"
#include "typing/key_feedback.h"
#include "typing/pace.h"
#include "typing/play_counts.h"
#include "typing/play_lines.h"
#include "typing/play_results.h"
#include "typing/replay.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/typing_prefs.h"
#include "widgets/menu_draw.h"

enum {
    TILE_POINT = 10, TILE_GAUGE_LEFT = 11, TILE_GAUGE_MIDDLE = 12, TILE_GAUGE_RIGHT = 13,
    TILE_BALL = 14, TILE_SLASH = 25,
    BANNER_TOP = 336, COUNT_Y = 464, GAUGE_Y = 555, GAUGE_BAR_WIDTH = 336,
    COUNT_LIMIT = 9999999,      // the largest number the seven places can show
};
static const int32_t hundredthsLimit = 9999999;     // 99999.99 s

static const int32_t badgeFirstTile[4] = {15, 17, 20, 22};
static const int32_t badgeTiles[4] = {2, 3, 2, 3};

static void DrawTile(int32_t tile, int32_t x, int32_t y) {
    EnsureTileSheet();
    BlitImage(x, y, TileSheet[tile], 1);
}

static void DrawBanner(int32_t firstTile, int32_t columns, int32_t x0) {
    for (int32_t r = 0; r < 3; r++)
        for (int32_t c = 0; c < columns; c++) DrawTile(firstTile + 32 * r + c, x0 + 32 * c, BANNER_TOP + 32 * r);
}

static void DrawPushSpace() {
    PutText(415, 425, "PUSH SPACE KEY!", palette.red, 0);
}

void DrawTypingOverlay() {
    if (stagePlay.pauseOpen == 1) DrawBanner(45, 8, 384);
    if (stagePlay.playState == PLAY_CLEARED) {
        DrawBanner(128, 18, 240);
        DrawPushSpace();
    } else if (stagePlay.playState == PLAY_PERFECT) {
        DrawBanner(224, 12, 320);
        DrawPushSpace();
    }
    if (stagePlay.failed == 1) {
        DrawBanner(32, 13, 304);
        DrawPushSpace();
    }

    if (difficulty >= 0 && difficulty <= 3)
        for (int32_t i = 0; i < badgeTiles[difficulty]; i++) DrawTile(badgeFirstTile[difficulty] + i, 5 + 32 * i, 5);

    DrawPanel(13, 456, 120, 30);
    DrawCount(-50, stagePlay.lineIndex);
    DrawTile(TILE_SLASH, 60, COUNT_Y);
    DrawCount(8, stagePlay.lineCount);

    DrawPanel(13, 488, 120, 30);
    DrawSeconds(StageTimer.load(), 0, 496);
    if (stagePlay.playState == PLAY_TYPING && stagePlay.failed == 0) {
        DrawLiveSpeed();
        // A replay's first key comes by itself.
        if (stagePlay.firstKeyWaiting && !replayPlaying) DrawFirstKeyHint();
    }
    if (replayPlaying) DrawReplaySign();

    for (int32_t i = 0; i < stagePlay.retries; i++) DrawTile(TILE_BALL, 12 + 32 * i, 521);

    DrawGauge(stagePlay.gauge, stagePlay.gaugeFull);
}

void DrawTypingText() {
    DrawPanel(0, 575, 1024, 70);
    DrawPanel(0, 650, 1024, 118);
    // After the last line, and once the play has failed, the panels hold its results.
    if (stagePlay.lineIndex >= stagePlay.lineCount || stagePlay.failed == 1) {
        DrawPlayResults();
        return;
    }

    DrawPaceCaret();
    const CourseEntry& line = stagePlay.work[stagePlay.lineIndex];
    // A line of the player's own text is drawn as the text has it, whatever it holds.
    if (IsPlayLinePrompt(line.prompt)) PutTextUtf8(50, 585, line.prompt, palette.white, 0);
    else PutText(50, 585, line.prompt, palette.white, 0);
    PutText(50 + ReadingShake(), 610, ShownReading(), palette.white, 0);
    DrawMissFlash(50 + ReadingShake(), 610);
    DrawPaceMarker();
    for (int32_t i = 0; i < 4; i++) PutText(50, 660 + 25 * i, line.responseLines[i], palette.white, 0);
    // Kana input names its next key; a line typed by letters wants none (0).
    if (playCounts.method == INPUT_KANA && stagePlay.pauseOpen == 0) DrawKanaKeyboard(KanaNextStroke());
}

void DrawGauge(int32_t value, int32_t full) {
    DrawTile(TILE_GAUGE_LEFT, 0, GAUGE_Y);
    DrawTile(TILE_GAUGE_RIGHT, 352, GAUGE_Y);
    for (int32_t x = 16; x <= 336; x += 16) DrawTile(TILE_GAUGE_MIDDLE, x, GAUGE_Y);

    if (value <= 0 || full <= 0) return;
    int32_t width = value * GAUGE_BAR_WIDTH / full;
    if (width == 0) width = 1;      // a nearly empty gauge still shows
    FillBox(16, 557, 16 + width, 569, palette.red, 1);
}

// Seven places from millions down to units, right-aligned on the units at x + 96.
void DrawCount(int32_t x, int32_t value) {
    if (value < 0) value = 0;
    if (value > COUNT_LIMIT) value = COUNT_LIMIT;
    int32_t placeValue = 1000000;
    for (int32_t place = 0; place < 7; place++, placeValue /= 10) {
        if (value >= placeValue || place == 6) DrawTile(value / placeValue % 10, x + 16 * place, COUNT_Y);
    }
}

// Five places of whole seconds, the point, two decimals. A time beyond what the places
// hold shows as the largest they can (99999.99); a negative or undefined one as 0.00.
void DrawSeconds(double seconds, int32_t x, int32_t y) {
    int32_t h = 0;
    if (seconds * 100.0 >= hundredthsLimit) h = hundredthsLimit;
    else if (seconds > 0.0) h = static_cast<int32_t>(seconds * 100.0);

    int32_t placeValue = 1000000;       // hundredths in ten thousand seconds
    for (int32_t place = 0; place < 5; place++, placeValue /= 10) {
        if (h >= placeValue || place == 4) DrawTile(h / placeValue % 10, x + 16 * place, y);
    }
    DrawTile(TILE_POINT, x + 76, y);
    DrawTile(h / 10 % 10, x + 88, y);
    DrawTile(h % 10, x + 104, y);
}
