// The answer to each key on the typing screen, and the live speed. Reads the play and its
// counts and changes nothing.
#include "typing/key_feedback.h"
#include <cstdio>
#include <cstring>
#include "platform/text.h"
#include "services/palette.h"
#include "typing/play_counts.h"
#include "typing/play_results.h"
#include "typing/stage_play.h"
#include "widgets/menu_draw.h"

enum { BYTE_ADVANCE = 12, ROW_BYTES = 256 };

// Out and back, smaller each time, over MISS_SHAKE_FRAMES frames.
static const int32_t shakeOffsets[MISS_SHAKE_FRAMES] = {4, -4, 3, -3, 2, -2, 1, -1};

static char shownRow[ROW_BYTES];

int32_t ReadingShake() {
    int32_t frame = MISS_FLASH_FRAMES - stagePlay.missFrames;
    if (stagePlay.missFrames <= 0 || frame < 0 || frame >= MISS_SHAKE_FRAMES) return 0;
    return shakeOffsets[frame];
}

// The expected letter: the first byte of the row that is not a typed place, and its length,
// 2 for a full-width kana stroke. false when the row has nothing left to type.
static bool FindExpected(int32_t* at, int32_t* length) {
    const char* row = stagePlay.target;
    int32_t i = 0;
    while (i < ROW_BYTES - 1 && row[i] == ' ') i++;
    if (row[i] == '\0') return false;
    *at = i;
    *length = static_cast<unsigned char>(row[i]) >= 0x80 && row[i + 1] != '\0' ? 2 : 1;
    return true;
}

const char* ShownReading() {
    int32_t at = 0, length = 0;
    if (stagePlay.missFrames <= 0 || !FindExpected(&at, &length)) return stagePlay.target;
    std::memcpy(shownRow, stagePlay.target, sizeof shownRow);
    shownRow[ROW_BYTES - 1] = '\0';
    for (int32_t k = 0; k < length; k++) shownRow[at + k] = ' ';
    return shownRow;
}

void DrawMissFlash(int32_t x, int32_t y) {
    int32_t at = 0, length = 0;
    if (stagePlay.missFrames <= 0 || !FindExpected(&at, &length)) return;
    char glyph[3] = {stagePlay.target[at], length == 2 ? stagePlay.target[at + 1] : '\0', '\0'};
    PutText(x + BYTE_ADVANCE * at, y, glyph, palette.red, 0);
}

void DrawLiveSpeed() {
    DrawPanel(137, 456, 150, 30);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f 打/秒", PlayKeysPerSecond());
    PutFigureText(145, 459, text, palette.white);
}

void DrawFirstKeyHint() {
    DrawPanel(137, 488, 352, 30);
    PutText(145, 491, "最初の文字を打つと始まります", palette.white, 0);
}
