// The practice's screens: before the play, its focus kana, how the lines were chosen and the
// difficulty menu; after it, each focus kana's miss rate in the practice beside the rate it
// had when the practice began. The play between is the stage play itself.
#include "typing/practice.h"
#include "services/picture_pool.h"
#include "platform/cp932.h"
#include <cstdio>
#include <cstring>
#include "data/button_tables.h"
#include "data/courses.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "services/sound_bank.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/stage_clock.h"
#include "typing/kana_record.h"
#include "typing/play_results.h"
#include "typing/practice_history.h"
#include "typing/practice_pick.h"
#include "typing/romaji.h"
#include "typing/kana_table.h"
#include "typing/romaji_table.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/typing_prefs.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

int32_t practiceState = PRACTICE_DONE;
int32_t practicePlaying = 0;

// The stage select's key for the practice: logical key 3, A on the keyboard and its pad button.
enum { PRACTICE_KEY = 3 };
static const char practiceKeyHint[] = "Ａ：苦手練習";

enum { PANEL_X = 300, PANEL_Y = 346, PANEL_W = 698, PANEL_H = 287, TEXT_X = 320, ROW = 32 };

static int32_t origin = PRACTICE_FROM_SELECT;
static int32_t method = INPUT_ROMAJI;
static int32_t keptStage = 0, keptLevel = 0;
static Course course;
static int32_t openingPicture = 0;      // the first line's own picture
static KanaStat before[PRACTICE_FOCUS];
static PracticeSession session;
static char focusText[PRACTICE_FOCUS][8];
static char sourceText[96];

int32_t TakePracticeKey() { return TakePress(PRACTICE_KEY); }

void DrawPracticeKeyHint() {
    DrawPanel(494, 603, 190, 30);
    PutText(506, 606, practiceKeyHint, palette.white, 0);
}

static void KanaText(int32_t slot, char* out, int32_t size) {
    out[0] = '\0';
    if (slot < 0 || slot >= spellingRowCount) return;
    const auto& kana = spellingRows[slot].kana;
    KanaToCp932(kana, static_cast<int32_t>(sizeof kana / sizeof kana[0]), out, size);
}

// The picture a line of a stage stands on: the last one a line up to it switched to.
static int32_t PictureAt(int32_t stage, int32_t line) {
    int32_t number = stagePictureBase[stage];
    for (int32_t i = 1; i <= line; i++)
        if (courseTable[stage][i].picture > 0) number = stagePictureBase[stage] + courseTable[stage][i].picture;
    return number;
}

// The chosen lines as one course. Each line stands on the picture it has in its stage: the
// play opens on the first line's, and a later line switches, as a number from the base of
// the first line's stage (stageIndex), when its picture differs from the one before.
static void BuildCourse() {
    const PracticePick& pick = practicePick;
    std::memset(course, 0, sizeof course);
    stageIndex = pick.lineCount > 0 ? pick.stage[0] : 0;
    int32_t base = stagePictureBase[stageIndex];
    openingPicture = pick.lineCount > 0 ? PictureAt(pick.stage[0], pick.line[0]) : base;
    int32_t shown = openingPicture;
    for (int32_t k = 0; k < pick.lineCount; k++) {
        const CourseEntry& line = courseTable[pick.stage[k]][pick.line[k]];
        int32_t number = PictureAt(pick.stage[k], pick.line[k]);
        int32_t picture = number != shown && number > base ? number - base : 0;
        if (picture > 0) shown = number;
        course[k] = {line.prompt, line.reading, {"", "", "", ""}, k == 0 ? 0 : picture};
    }
    course[pick.lineCount] = {"", "", {"", "", "", "1"}, -1};
}

static void WriteSourceText() {
    int32_t length = std::snprintf(sourceText, sizeof sourceText, "%d行　ステージ", practicePick.lineCount);
    const char* separator = "";
    for (int32_t s = 0; s < STAGE_COUNT && length > 0 && length < static_cast<int32_t>(sizeof sourceText) - 8; s++) {
        if (!practicePick.stagePlayed[s]) continue;
        length += std::snprintf(sourceText + length, sizeof sourceText - length, "%s%d", separator, s + 1);
        separator = "・";
    }
    if (length > 0 && length < static_cast<int32_t>(sizeof sourceText) - 6)
        std::snprintf(sourceText + length, sizeof sourceText - length, "から");
}

static void Begin() {
    method = InputMethod();
    PickPractice(method);
    for (int32_t k = 0; k < PRACTICE_FOCUS; k++) {
        int32_t slot = practicePick.focus[k];
        before[k] = slot >= 0 ? kanaRecord[method][slot] : KanaStat{};
        KanaText(slot, focusText[k], sizeof focusText[k]);
    }
    WriteSourceText();
    BuildCourse();
    ShowPicture(PICTURE_SCENE, openingPicture);
    SwitchMusic(1);
    LatchFocus(1);
    BuildFocusGrid(difficultyButtons);
    selectedId = 0;
}

// The practice borrows stageIndex (for its pictures) and difficulty; the stage select gets
// its own back when the practice ends.
void OpenPractice(int32_t from) {
    origin = from;
    keptStage = stageIndex;
    keptLevel = difficulty;
    practiceState = PRACTICE_START;
}

static void DrawKanaLabel(int32_t k, int32_t y) {
    PutText(TEXT_X, y, "「", palette.white, 0);
    PutText(TEXT_X + 24, y, focusText[k], palette.red, 0);
    PutText(TEXT_X + 24 + 12 * static_cast<int32_t>(std::strlen(focusText[k])), y, "」", palette.white, 0);
}

static void DrawFocusRows() {
    char row[96];
    for (int32_t k = 0; k < practicePick.focusCount; k++) {
        int32_t y = PANEL_Y + 10 + ROW * (k + 1);
        DrawKanaLabel(k, y);
        if (before[k].typed >= KANA_FEW_SAMPLES) {
            std::snprintf(row, sizeof row, "ミス %.0f％　%.2f秒", before[k].missRate * 100.0, before[k].seconds);
            PutFigureText(TEXT_X + 120, y, row, palette.white);
        } else if (before[k].missed > 0) {
            // Chosen by its misses before it was typed often enough to judge its time.
            std::snprintf(row, sizeof row, "ミス %d回／%d回", before[k].missed, before[k].typed);
            PutFigureText(TEXT_X + 120, y, row, palette.white);
        }
    }
}

static void DrawMenu() {
    BlitImage(0, 0, scenePicture, 0);
    DrawPanel(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
    PutText(TEXT_X, PANEL_Y + 10, "苦手練習　ねらう文字", palette.white, 0);
    DrawFocusRows();
    int32_t y = PANEL_Y + 10 + ROW * 6;
    if (!practicePick.fromHistory) PutText(TEXT_X, y, "記録がまだ少ないので、つまずきやすい文字から選びました", palette.white, 0);
    PutFigureText(TEXT_X, y + ROW, sourceText, palette.white);
    DrawPanelBox(stageInfoPanel, 1);
    PutText(50, 660, "難易度を選んで　Ｚ：開始　Ｘ：戻る", palette.white, 0);
    if (practiceHistory.total > 0) {
        char row[64];
        std::snprintf(row, sizeof row, "これまでの練習 %d回", practiceHistory.total);
        PutFigureText(50, 685, row, palette.white);
    }
    DrawPanelBox(difficultyPanel, 0);
    DrawButtonTable(difficultyButtons);
    DrawFocusCursor(difficultyButtons);
}

static void Leave() {
    practicePlaying = 0;
    practiceState = PRACTICE_DONE;
    stageIndex = keptStage;
    difficulty = keptLevel;
    if (origin == PRACTICE_FROM_TITLE) {
        LatchFocus(0);
        ForgetPictures();
        EnterTitle(TITLE_RETURN);
    } else {
        EnterStageSelect(SELECT_RETURN);
    }
}

static void StepMenu() {
    StepFocus();
    int32_t start = TakePress(0);
    int32_t back = !start && TakePress(1);
    if (start && practicePick.lineCount > 0) {
        difficulty = selectedId >= 0 && selectedId < 4 ? selectedId : 0;
        practiceState = PRACTICE_PLAY;
    }
    DrawMenu();
    if (back) Leave();
}

static void StartPractice() {
    LatchFocus(0);
    practiceState = PRACTICE_DONE;
    practicePlaying = 1;
    EnterPlay(PLAY_TO_PRACTICE);
    stagePlay.retries = 3;
    StartStage(course);
    // A play opens on its stage's first picture; the practice's first line may stand later.
    if (openingPicture != stagePictureBase[stageIndex]) ShowPicture(PICTURE_SCENE, openingPicture);
}

void ShowPracticeResults() {
    practicePlaying = 0;
    practiceState = PRACTICE_RESULTS_START;
}

// The session joins the history once, as the results first show.
static void StoreSession() {
    session = PracticeSession{};
    session.method = method;
    session.level = difficulty;
    session.cleared = stagePlay.lineIndex >= stagePlay.lineCount;
    session.lines = practicePick.lineCount;
    for (int32_t k = 0; k < PRACTICE_FOCUS; k++) {
        int32_t slot = practicePick.focus[k];
        session.focus[k] = slot;
        session.typed[k] = slot >= 0 ? kanaPlayTally[slot].typed : 0;
        session.missed[k] = slot >= 0 ? kanaPlayTally[slot].missed : 0;
        if (session.missed[k] > session.typed[k]) session.missed[k] = session.typed[k];
    }
    AddPracticeSession(session);
    SavePracticeHistory();
}

void PracticeResultRow(int32_t k, char* row, int32_t size) {
    row[0] = '\0';
    if (k < 0 || k >= practicePick.focusCount || size < 2) return;
    int32_t length = before[k].typed > 0 ? std::snprintf(row, size, "%.0f％ → ", before[k].missRate * 100.0)
                                         : std::snprintf(row, size, "記録なし → ");
    if (length < 0 || length >= size) return;
    if (session.typed[k] > 0)
        std::snprintf(row + length, size - length, "%.0f％（%d回中%d回ミス）",
                      100.0 * session.missed[k] / session.typed[k], session.typed[k], session.missed[k]);
    else std::snprintf(row + length, size - length, "今回は出ず");
}

static void DrawResults() {
    BlitImage(0, 0, scenePicture, 0);
    DrawPanel(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
    PutText(TEXT_X, PANEL_Y + 10, "苦手練習の結果　練習前 → 今回のミス率", palette.white, 0);
    char row[96];
    for (int32_t k = 0; k < practicePick.focusCount; k++) {
        int32_t y = PANEL_Y + 10 + ROW * (k + 1);
        DrawKanaLabel(k, y);
        PracticeResultRow(k, row, sizeof row);
        PutFigureText(TEXT_X + 120, y, row, palette.white);
    }
    DrawPanelBox(stageInfoPanel, 1);
    PutText(50, 660, "Ｚ：もう一度　Ｘ：戻る", palette.white, 0);
}

static void StepResults() {
    int32_t again = TakePress(0);
    int32_t back = !again && TakePress(1);
    DrawResults();
    if (again) practiceState = PRACTICE_START;
    if (back) Leave();
}

void StepPractice() {
    switch (practiceState) {
    case PRACTICE_START:
        Begin();
        practiceState = PRACTICE_MENU;
        [[fallthrough]];
    case PRACTICE_MENU:
        StepMenu();
        break;
    case PRACTICE_PLAY:
        StartPractice();
        break;
    case PRACTICE_RESULTS_START:
        // The spellings the player used are kept, as after any play.
        SaveTypingPrefs();
        StoreSession();
        SwitchMusic(1);
        practiceState = PRACTICE_RESULTS;
        [[fallthrough]];
    case PRACTICE_RESULTS:
        StepResults();
        break;
    default:
        break;
    }
}
