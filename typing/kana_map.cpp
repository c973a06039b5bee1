// 苦手マップ: the gojūon grid with ん and っ, the voiced and semi-voiced kana beside it and the
// combined kana under it, for the input method in use. A cell's colour is its miss rate and
// the bar along its foot its average time; a kana typed fewer than ten times is grey. The
// figures are taken once when the map opens (nothing changes them while it shows) and the
// labels are pinned in the text cache, so a frame is boxes and cached blits.
#include "typing/kana_map.h"
#include <cstdio>
#include <iterator>
#include "data/button_tables.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "services/sound_bank.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/work_ahead.h"
#include "typing/kana_record.h"
#include "typing/key_map.h"
#include "typing/miss_keys.h"
#include "typing/play_results.h"
#include "typing/typing_prefs.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"

int32_t mapState = MAP_DONE;

enum { ID_BACK = 99, CHART_LEFT = 38, CHART_TOP = 76, COLUMN_PITCH = 58, ROW_PITCH = 48,
       SECTION_GAP = 18, SIDE_COLUMN = 11, COMBINED_ROW = 5, BAR_HEIGHT = 5, LEGEND_TOP = 500,
       SCALE_STEPS = 10 };
// The scale ends here: a kana missed one time in four or more is as warm as it gets.
static constexpr double scaleTopRate = 0.25;
// A bar across the whole cell stands for this many seconds or more.
static constexpr double slowestSeconds = 1.5;

const MapCell mapCells[MAP_CELLS] = {
    {"あ", U'あ', 0, 0, 0},
    {"い", U'い', 0, 0, 1},
    {"う", U'う', 0, 0, 2},
    {"え", U'え', 0, 0, 3},
    {"お", U'お', 0, 0, 4},
    {"か", U'か', 0, 1, 0},
    {"き", U'き', 0, 1, 1},
    {"く", U'く', 0, 1, 2},
    {"け", U'け', 0, 1, 3},
    {"こ", U'こ', 0, 1, 4},
    {"さ", U'さ', 0, 2, 0},
    {"し", U'し', 0, 2, 1},
    {"す", U'す', 0, 2, 2},
    {"せ", U'せ', 0, 2, 3},
    {"そ", U'そ', 0, 2, 4},
    {"た", U'た', 0, 3, 0},
    {"ち", U'ち', 0, 3, 1},
    {"つ", U'つ', 0, 3, 2},
    {"て", U'て', 0, 3, 3},
    {"と", U'と', 0, 3, 4},
    {"な", U'な', 0, 4, 0},
    {"に", U'に', 0, 4, 1},
    {"ぬ", U'ぬ', 0, 4, 2},
    {"ね", U'ね', 0, 4, 3},
    {"の", U'の', 0, 4, 4},
    {"は", U'は', 0, 5, 0},
    {"ひ", U'ひ', 0, 5, 1},
    {"ふ", U'ふ', 0, 5, 2},
    {"へ", U'へ', 0, 5, 3},
    {"ほ", U'ほ', 0, 5, 4},
    {"ま", U'ま', 0, 6, 0},
    {"み", U'み', 0, 6, 1},
    {"む", U'む', 0, 6, 2},
    {"め", U'め', 0, 6, 3},
    {"も", U'も', 0, 6, 4},
    {"や", U'や', 0, 7, 0},
    {"ゆ", U'ゆ', 0, 7, 2},
    {"よ", U'よ', 0, 7, 4},
    {"ら", U'ら', 0, 8, 0},
    {"り", U'り', 0, 8, 1},
    {"る", U'る', 0, 8, 2},
    {"れ", U'れ', 0, 8, 3},
    {"ろ", U'ろ', 0, 8, 4},
    {"わ", U'わ', 0, 9, 0},
    {"を", U'を', 0, 9, 4},
    {"ん", U'ん', 0, 10, 0},
    {"っ", U'っ', 0, 10, 1},
    {"が", U'が', 0, 11, 0},
    {"ぎ", U'ぎ', 0, 11, 1},
    {"ぐ", U'ぐ', 0, 11, 2},
    {"げ", U'げ', 0, 11, 3},
    {"ご", U'ご', 0, 11, 4},
    {"ざ", U'ざ', 0, 12, 0},
    {"じ", U'じ', 0, 12, 1},
    {"ず", U'ず', 0, 12, 2},
    {"ぜ", U'ぜ', 0, 12, 3},
    {"ぞ", U'ぞ', 0, 12, 4},
    {"だ", U'だ', 0, 13, 0},
    {"ぢ", U'ぢ', 0, 13, 1},
    {"づ", U'づ', 0, 13, 2},
    {"で", U'で', 0, 13, 3},
    {"ど", U'ど', 0, 13, 4},
    {"ば", U'ば', 0, 14, 0},
    {"び", U'び', 0, 14, 1},
    {"ぶ", U'ぶ', 0, 14, 2},
    {"べ", U'べ', 0, 14, 3},
    {"ぼ", U'ぼ', 0, 14, 4},
    {"ぱ", U'ぱ', 0, 15, 0},
    {"ぴ", U'ぴ', 0, 15, 1},
    {"ぷ", U'ぷ', 0, 15, 2},
    {"ぺ", U'ぺ', 0, 15, 3},
    {"ぽ", U'ぽ', 0, 15, 4},
    {"きゃ", U'き', U'ゃ', 0, 5},
    {"きゅ", U'き', U'ゅ', 0, 6},
    {"きょ", U'き', U'ょ', 0, 7},
    {"しゃ", U'し', U'ゃ', 1, 5},
    {"しゅ", U'し', U'ゅ', 1, 6},
    {"しょ", U'し', U'ょ', 1, 7},
    {"ちゃ", U'ち', U'ゃ', 2, 5},
    {"ちゅ", U'ち', U'ゅ', 2, 6},
    {"ちょ", U'ち', U'ょ', 2, 7},
    {"にゃ", U'に', U'ゃ', 3, 5},
    {"にゅ", U'に', U'ゅ', 3, 6},
    {"にょ", U'に', U'ょ', 3, 7},
    {"ひゃ", U'ひ', U'ゃ', 4, 5},
    {"ひゅ", U'ひ', U'ゅ', 4, 6},
    {"ひょ", U'ひ', U'ょ', 4, 7},
    {"みゃ", U'み', U'ゃ', 5, 5},
    {"みゅ", U'み', U'ゅ', 5, 6},
    {"みょ", U'み', U'ょ', 5, 7},
    {"りゃ", U'り', U'ゃ', 6, 5},
    {"りゅ", U'り', U'ゅ', 6, 6},
    {"りょ", U'り', U'ょ', 6, 7},
    {"ぎゃ", U'ぎ', U'ゃ', 7, 5},
    {"ぎゅ", U'ぎ', U'ゅ', 7, 6},
    {"ぎょ", U'ぎ', U'ょ', 7, 7},
    {"じゃ", U'じ', U'ゃ', 8, 5},
    {"じゅ", U'じ', U'ゅ', 8, 6},
    {"じょ", U'じ', U'ょ', 8, 7},
    {"びゃ", U'び', U'ゃ', 9, 5},
    {"びゅ", U'び', U'ゅ', 9, 6},
    {"びょ", U'び', U'ょ', 9, 7},
    {"ぴゃ", U'ぴ', U'ゃ', 10, 5},
    {"ぴゅ", U'ぴ', U'ゅ', 10, 6},
    {"ぴょ", U'ぴ', U'ょ', 10, 7},
};

static const char* const legendTexts[] = {
    "ミス率", "0％", "25％以上", "下の棒：1文字の平均時間（長いほど遅い）",
    "灰色：まだ10回に満たない文字", "Ｘ／戻る：ステージ選択へ",
};
static const char* const methodTitles[INPUT_METHODS] = {"苦手マップ　ローマ字入力", "苦手マップ　かな入力"};
static const char keyMapTitle[] = "苦手マップ　キー（ローマ字入力）";
// The arrows choose cells, so the two views are switched with a key of their own, C (the pad's
// third button), or a click on its sign.
static const char* const viewSigns[2] = {"Ｃ：キーの地図へ", "Ｃ：かなの地図へ"};
enum { SIGN_X = 780, SIGN_Y = 2, SIGN_W = 236, SIGN_H = 30 };
// 1 while the key map shows in place of the kana chart.
static int32_t keyView = 0;

// What the cells show, taken when the map opens.
static uint32_t cellColour[MAP_CELLS];
static uint32_t cellText[MAP_CELLS];
static int32_t cellBar[MAP_CELLS];          // pixels, 0 for none
static int32_t shownMethod = INPUT_ROMAJI;
static int32_t worstCell = -1;
static char worstText[96];
// The cell chosen with the arrows or the mouse, -1 for none, and its figures' row.
static int32_t chosenCell = -1;
static char chosenText[160];
static uint8_t lastMoveX = 0, lastMoveY = 0;

void MapCellOrigin(int32_t cell, int32_t* x, int32_t* y) {
    const MapCell& c = mapCells[cell];
    *x = CHART_LEFT + COLUMN_PITCH * c.column + (c.column >= SIDE_COLUMN ? SECTION_GAP : 0);
    *y = CHART_TOP + ROW_PITCH * c.row + (c.row >= COMBINED_ROW ? SECTION_GAP : 0);
}

static int32_t Mix(int32_t from, int32_t to, double t) {
    return from + static_cast<int32_t>((to - from) * t + (to >= from ? 0.5 : -0.5));
}

// Blue through yellow to red: hue carries the rate for those who see it, and brightness
// rises to the middle of the scale for those who do not.
uint32_t MissRateColour(double missRate) {
    double t = missRate / scaleTopRate;
    if (!(t > 0.0)) t = 0.0;
    if (t > 1.0) t = 1.0;
    if (t < 0.5) return MakeColour(Mix(40, 235, 2 * t), Mix(110, 205, 2 * t), Mix(210, 40, 2 * t));
    return MakeColour(Mix(235, 225, 2 * t - 1), Mix(205, 30, 2 * t - 1), Mix(40, 30, 2 * t - 1));
}

// The cells' labels, then the legend's and the titles': a hundred strings, too many for the
// map's first frame to render.
void ListKanaMapAhead() {
    for (const MapCell& cell : mapCells) ListAheadLabel(AHEAD_KANA_MAP, cell.label);
    for (const char* text : legendTexts) ListAheadLabel(AHEAD_KANA_MAP, text);
    for (const char* title : methodTitles) ListAheadLabel(AHEAD_KANA_MAP, title);
}

static void TakeFigures() {
    shownMethod = InputMethod();
    uint32_t grey = MakeColour(70, 70, 70);
    uint32_t greyText = MakeColour(150, 150, 150);
    worstCell = -1;
    double worstRate = -1.0;
    for (int32_t i = 0; i < MAP_CELLS; i++) {
        int32_t slot = KanaSlot(mapCells[i].first, mapCells[i].second);
        cellColour[i] = grey;
        cellText[i] = greyText;
        cellBar[i] = 0;
        if (!KanaJudged(shownMethod, slot)) continue;
        const KanaStat& stat = kanaRecord[shownMethod][slot];
        cellColour[i] = MissRateColour(stat.missRate);
        cellText[i] = palette.black;
        double share = stat.seconds / slowestSeconds;
        if (share > 1.0) share = 1.0;
        cellBar[i] = static_cast<int32_t>((MAP_CELL_WIDTH - 8) * share + 0.5);
        if (cellBar[i] < 1) cellBar[i] = 1;
        if (stat.missRate > worstRate) worstRate = stat.missRate, worstCell = i;
    }
    if (worstCell >= 0) {
        const KanaStat& stat = kanaRecord[shownMethod][KanaSlot(mapCells[worstCell].first, mapCells[worstCell].second)];
        std::snprintf(worstText, sizeof worstText, "いちばん苦手な文字「%s」　ミス率 %.0f％　平均 %.2f 秒",
                      mapCells[worstCell].label, stat.missRate * 100.0, stat.seconds);
    } else {
        std::snprintf(worstText, sizeof worstText, "まだ記録が足りません。遊ぶほど地図が埋まります");
    }
}

// Count, miss rate, average time and the keys pressed instead, in place of the worst kana's row.
static void ChooseCell(int32_t cell) {
    chosenCell = cell;
    int32_t slot = KanaSlot(mapCells[cell].first, mapCells[cell].second);
    const KanaStat stat = slot >= 0 ? kanaRecord[shownMethod][slot] : KanaStat{};
    int32_t at = std::snprintf(chosenText, sizeof chosenText, "「%s」　%d 回　ミス率 %.0f％　平均 %.2f 秒",
                               mapCells[cell].label, stat.typed, stat.missRate * 100.0, stat.seconds);
    MissKey keys[MISS_KEYS_SHOWN];
    int32_t count = MostPressedFor(shownMethod, slot, keys, MISS_KEYS_SHOWN);
    if (count > 0 && at > 0 && at < static_cast<int32_t>(sizeof chosenText))
        at += std::snprintf(chosenText + at, sizeof chosenText - at, "　代わりに");
    for (int32_t k = 0; k < count && at > 0 && at < static_cast<int32_t>(sizeof chosenText); k++) {
        char name[8];
        KeyName(shownMethod, keys[k].key, name, sizeof name);
        at += std::snprintf(chosenText + at, sizeof chosenText - at, " %s×%d", name, keys[k].count);
    }
}

// The nearest cell the arrow points to: along its own row or column first, then the
// nearest beside it.
static int32_t CellToward(int32_t from, int32_t dx, int32_t dy) {
    if (from < 0) return worstCell >= 0 ? worstCell : 0;
    const MapCell& f = mapCells[from];
    int32_t best = from, bestScore = 1 << 30;
    for (int32_t i = 0; i < MAP_CELLS; i++) {
        int32_t along = dx != 0 ? (mapCells[i].column - f.column) * dx : (mapCells[i].row - f.row) * dy;
        int32_t across = dx != 0 ? mapCells[i].row - f.row : mapCells[i].column - f.column;
        if (along <= 0) continue;
        int32_t score = along + 100 * (across < 0 ? -across : across);
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}

static void StepCellChoice() {
    int32_t dx = frameInput.moveX == 1 ? -1 : frameInput.moveX == 2 ? 1 : 0;
    int32_t dy = frameInput.moveY == 1 ? -1 : frameInput.moveY == 2 ? 1 : 0;
    // A held arrow moves once.
    if (frameInput.moveX == lastMoveX) dx = 0;
    if (frameInput.moveY == lastMoveY) dy = 0;
    lastMoveX = frameInput.moveX;
    lastMoveY = frameInput.moveY;
    if (dx != 0) ChooseCell(CellToward(chosenCell, dx, 0));
    else if (dy != 0) ChooseCell(CellToward(chosenCell, 0, dy));
    if (!frameInput.leftClick) return;
    int32_t mx = 0, my = 0;
    GetMousePosition(&mx, &my);
    for (int32_t i = 0; i < MAP_CELLS; i++) {
        int32_t x, y;
        MapCellOrigin(i, &x, &y);
        if (mx >= x && mx < x + MAP_CELL_WIDTH && my >= y && my < y + MAP_CELL_HEIGHT) ChooseCell(i);
    }
}

void OpenKanaMap() {
    mapState = MAP_START;
}

// The map borrows the focus of the screen under it, and hands back the id it found there:
// the screen takes over in the same state it left, whatever it restores after.
static int32_t idUnderMap = 0;

static void Leave() {
    buttonBoxesShown = 0;
    selectedId = idUnderMap;
    mapState = MAP_DONE;
    LeaveKanaMap();
}

void DrawMissRateScale(int32_t x, int32_t top) {
    PutText(x, top, legendTexts[0], palette.white, 0);
    PutText(x + 90, top, legendTexts[1], palette.white, 0);
    int32_t scaleLeft = x + 140;
    for (int32_t k = 0; k < SCALE_STEPS; k++) {
        double rate = scaleTopRate * k / (SCALE_STEPS - 1);
        FillBox(scaleLeft + 30 * k, top, scaleLeft + 30 * k + 30, top + 24, MissRateColour(rate), 1);
    }
    PutText(scaleLeft + 30 * SCALE_STEPS + 10, top, legendTexts[2], palette.white, 0);
}

static void DrawLegend() {
    int32_t x = CHART_LEFT;
    DrawMissRateScale(x, LEGEND_TOP);
    // A sample cell with its bar beside the bar's meaning.
    FillBox(x, LEGEND_TOP + 34, x + 46, LEGEND_TOP + 58, MissRateColour(0.0), 1);
    FillBox(x + 4, LEGEND_TOP + 50, x + 30, LEGEND_TOP + 50 + BAR_HEIGHT, palette.black, 1);
    PutText(x + 60, LEGEND_TOP + 34, legendTexts[3], palette.white, 0);
    FillBox(x, LEGEND_TOP + 66, x + 46, LEGEND_TOP + 90, MakeColour(70, 70, 70), 1);
    PutText(x + 60, LEGEND_TOP + 66, legendTexts[4], palette.white, 0);
    PutFigureText(x, LEGEND_TOP + 110, chosenCell >= 0 ? chosenText : worstText, palette.white);
    PutText(x, LEGEND_TOP + 150, legendTexts[5], palette.white, 0);
}

static void DrawChart() {
    for (int32_t i = 0; i < MAP_CELLS; i++) {
        int32_t x, y;
        MapCellOrigin(i, &x, &y);
        FillBox(x, y, x + MAP_CELL_WIDTH, y + MAP_CELL_HEIGHT, cellColour[i], 1);
        int32_t labelWidth = mapCells[i].second != 0 ? 48 : 24;
        PutText(x + (MAP_CELL_WIDTH - labelWidth) / 2, y + 4, mapCells[i].label, cellText[i], 0);
        if (cellBar[i] > 0) {
            int32_t top = y + MAP_CELL_HEIGHT - BAR_HEIGHT - 3;
            FillBox(x + 4, top, x + 4 + cellBar[i], top + BAR_HEIGHT, palette.black, 1);
        }
    }
    if (chosenCell >= 0) {
        int32_t x, y;
        MapCellOrigin(chosenCell, &x, &y);
        for (int32_t k = 1; k <= 2; k++)
            FillBox(x - k, y - k, x + MAP_CELL_WIDTH + k, y + MAP_CELL_HEIGHT + k, palette.white, 0);
    }
}

static bool ViewSignClicked() {
    if (!frameInput.leftClick) return false;
    int32_t x = 0, y = 0;
    GetMousePosition(&x, &y);
    return x >= SIGN_X && x < SIGN_X + SIGN_W && y >= SIGN_Y && y < SIGN_Y + SIGN_H;
}

static void StepView() {
    if (!frameInput.cWentDown && !ViewSignClicked()) return;
    if (frameInput.cWentDown) StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
    keyView = !keyView;
    if (keyView) TakeKeyMapFigures();
}

static void RunMap() {
    HitTestButtons(kanaMapButtons);
    if (hoverFound && frameInput.leftClick) {
        if (hoverId == ID_BACK) Leave();
    } else {
        StepFocus();
        if (TakePress(0) && selectedId == ID_BACK) Leave();
        else if (TakePress(1)) Leave();
    }
    if (mapState == MAP_DONE) return;
    StepView();
    if (!keyView) StepCellChoice();
    FillBox(0, 0, 1024, 768, palette.black, 1);
    DrawButtonTable(kanaMapButtons);
    PutText(180, 3, keyView ? keyMapTitle : methodTitles[shownMethod], palette.white, 0);
    if (keyView) {
        DrawKeyMap();
    } else {
        DrawChart();
        DrawLegend();
    }
    DrawPanel(SIGN_X, SIGN_Y, SIGN_W, SIGN_H);
    PutText(SIGN_X + 14, SIGN_Y + 3, viewSigns[keyView], palette.white, 0);
    DrawFocusCursor(kanaMapButtons);
}

void StepKanaMap() {
    switch (mapState) {
    case MAP_START:
        LatchFocus(1);
        BuildFocusGrid(kanaMapButtons);
        idUnderMap = selectedId;
        selectedId = ID_BACK;
        buttonBoxesShown = 1;
        SwitchMusic(1);
        FinishWarming(AHEAD_KANA_MAP);
        TakeFigures();
        chosenCell = -1;
        keyView = 0;
        lastMoveX = frameInput.moveX;
        lastMoveY = frameInput.moveY;
        mapState = MAP_SHOW;
        [[fallthrough]];
    case MAP_SHOW:
        RunMap();
        break;
    default:
        break;
    }
}
