// The stage select: the stage menu with its full-screen preview and the clear times, the
// difficulty menu with the clear marks, the start of a play, and the key into the practice.
#include "typing/stage_select.h"
#include <initializer_list>
#include "data/button_tables.h"
#include "data/courses.h"
#include "data/stage_texts.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/stage_clock.h"
#include "services/work_ahead.h"
#include "typing/practice.h"
#include "typing/records.h"
#include "typing/replay.h"
#include "typing/stage_play.h"
#include "typing/stage_scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

int32_t selectState = SELECT_DONE;
int32_t stageIndex = 0;
int32_t difficulty = 0;
int32_t previewStage = 0;

enum { MENU_SLOT_STAGES = 1 };
// A clear mark from the difficulty button's right end (x 282, "済Ｐ" spans 240-276 in the small
// size) and its top, centred in the 30-pixel row.
enum { MARK_LEFT = 42, MARK_TOP = 6 };

// The previews are decoded ahead on the worker, nearest the focus first, so moving the
// focus one stage (round the ends too) finds its picture already there.
static void WarmPreviews(int32_t focus) {
    if (focus < 0 || focus >= STAGE_COUNT) focus = 0;
    int32_t numbers[STAGE_COUNT];
    int32_t count = 0;
    numbers[count++] = stagePictureBase[focus];
    for (int32_t step = 1; count < STAGE_COUNT; step++) {
        numbers[count++] = stagePictureBase[(focus + step) % STAGE_COUNT];
        if (count < STAGE_COUNT) numbers[count++] = stagePictureBase[(focus - step + STAGE_COUNT) % STAGE_COUNT];
    }
    WarmPictures(PICTURE_SCENE, numbers, count);
}

void WarmStagePreviews() { WarmPreviews(0); }

// A stage's rows are long lines, a few tenths of a millisecond each to render: those of the
// stages either side of the focus are rendered ahead by the warmer, so a move shows them at
// once.
static void ListRowsAhead(int32_t focus) {
    if (focus < 0 || focus >= STAGE_COUNT) focus = 0;
    const char* rows[8];
    int32_t count = 0;
    for (int32_t step : {1, STAGE_COUNT - 1})
        for (const char* row : stageInfo[(focus + step) % STAGE_COUNT].rows) rows[count++] = row;
    ListAheadTexts(AHEAD_STAGE_SELECT, rows, count);
}

// The first stage's rows are labels, since the stage menu opens on it.
void ListStageSelectAhead() {
    for (const char* row : stageInfo[0].rows) ListAheadLabel(AHEAD_STAGE_SELECT, row);
    ListButtonLabelsAhead(AHEAD_STAGE_SELECT, stageButtons);
    ListButtonLabelsAhead(AHEAD_STAGE_SELECT, difficultyButtons);
    ListRowsAhead(0);
}

static const char mapKeyText[] = "Ｃ：苦手マップ";
static const char replayKeyText[] = "Ｒ：ベストのリプレイ";
// The replay's sign, beside the practice's above the bests; a click on it does what R does.
enum { REPLAY_SIGN_X = 692, REPLAY_SIGN_Y = 603, REPLAY_SIGN_W = 264, REPLAY_SIGN_H = 30 };

static bool ReplaySignClicked() {
    if (!frameInput.leftClick) return false;
    int32_t x = 0, y = 0;
    GetMousePosition(&x, &y);
    return x >= REPLAY_SIGN_X && x < REPLAY_SIGN_X + REPLAY_SIGN_W && y >= REPLAY_SIGN_Y &&
           y < REPLAY_SIGN_Y + REPLAY_SIGN_H;
}

// R or the sign, for a best with a record to watch.
static bool ReplayAsked(int32_t stage, int32_t level) {
    if (!frameInput.rWentDown && !ReplaySignClicked()) return false;
    if (!CanReplay(stage, level)) return false;
    StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
    return true;
}

static void DrawReplaySignFor(int32_t stage, int32_t level) {
    if (!CanReplay(stage, level)) return;
    DrawPanel(REPLAY_SIGN_X, REPLAY_SIGN_Y, REPLAY_SIGN_W, REPLAY_SIGN_H);
    PutText(REPLAY_SIGN_X + 12, REPLAY_SIGN_Y + 3, replayKeyText, palette.white, 0);
}

// The map runs over the stage select, which comes back as it does after a play. Only the
// frame C went down opens it: back from the map with C still down, the stage menu stays.
static bool OpenMapFromStages() {
    if (!frameInput.cWentDown || !TakePress(2)) return false;
    SaveMenu(MENU_SLOT_STAGES, stageButtons);
    selectState = SELECT_RETURN;
    EnterKanaMap();
    return true;
}

static void StepStageMenu() {
    StepFocus();
    if (TakePress(0)) {
        stageIndex = selectedId;
        selectState = SELECT_DIFFICULTY_START;
    } else if (OpenMapFromStages()) {
        return;
    }
    // The preview follows the focus at once, one picture per frame however fast it moves.
    if (selectedId != previewStage) {
        previewStage = selectedId;
        WarmPreviews(previewStage);
        ListRowsAhead(previewStage);
        ShowPicture(PICTURE_SCENE, stagePictureBase[selectedId]);
    }
    int32_t back = TakePress(1);
    if (back) EnterTitle(TITLE_RETURN);
    // The replay is of the best shown in red on the bests row: the difficulty last played.
    int32_t replayStage = selectedId;
    int32_t replay = !back && selectState == SELECT_STAGES && ReplayAsked(replayStage, difficulty);
    int32_t practice = !back && !replay && selectState == SELECT_STAGES && TakePracticeKey();
    DrawStageSelect(selectedId);
    DrawFocusCursor(stageButtons);
    DrawStageTimes();
    DrawPracticeKeyHint();
    DrawReplaySignFor(selectedId, difficulty);
    DrawPanel(8, 8, 244, 36);
    PutText(26, 14, mapKeyText, palette.white, 0);
    if (back) {     // going back wins over a stage chosen in the same frame
        ForgetPictures();
        selectState = SELECT_DONE;
    } else if (replay) {
        stageIndex = replayStage;
        SaveMenu(MENU_SLOT_STAGES, stageButtons);
        BeginReplay();
        selectState = SELECT_PLAY;
    } else if (practice) {
        SaveMenu(MENU_SLOT_STAGES, stageButtons);
        LatchFocus(0);
        EnterPractice(PRACTICE_FROM_SELECT);
    }
}

static void StepDifficultyMenu() {
    StepFocus();
    if (frameInput.PressZ) {
        StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
        difficulty = selectedId;
        selectState = SELECT_PLAY;
    }
    if (frameInput.PressX) {
        StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
        RestoreMenu(MENU_SLOT_STAGES);
        selectState = SELECT_STAGES;
    } else if (selectState == SELECT_DIFFICULTY && ReplayAsked(stageIndex, selectedId)) {
        difficulty = selectedId;
        BeginReplay();
        selectState = SELECT_PLAY;
    }
    DrawStageSelect(stageIndex);
    DrawDifficultyMarks();
    DrawFocusCursor(difficultyButtons);
    DrawStageTimes();
    DrawReplaySignFor(stageIndex, selectedId);
}

// The previews stay decoded: the play keeps the stage's own picture among its course's and
// lets the others go, so the picture on screen is not decoded again.
static void StartPlay() {
    LatchFocus(0);
    selectState = SELECT_DONE;
    EnterPlay(PLAY_TO_SELECT);
    stagePlay.retries = 3;
    StartStage(courseTable[stageIndex]);
}

// The stage menu's first frame, in the frame that starts the stage select or comes back to
// it: two frames from the key on the title or the one that ends a play to the menu.
static void ArriveAtStageMenu() {
    WarmPreviews(previewStage >= 0 ? previewStage : selectedId);
    // Back from a play no preview is shown yet: the stage menu shows the focused one.
    if (previewStage >= 0) ShowPicture(PICTURE_SCENE, stagePictureBase[previewStage]);
    SwitchMusic(1);
    selectState = SELECT_STAGES;
    StepStageMenu();
}

void StepStageSelect() {
    switch (selectState) {
    case SELECT_RETURN:     // back from a play: the focus returns to the stage just played
        // The spellings the player used in the play are kept for the next one.
        SaveTypingPrefs();
        LatchFocus(1);
        BuildFocusGrid(stageButtons);
        RestoreMenu(MENU_SLOT_STAGES);
        previewStage = -1;
        selectState = SELECT_PREVIEW;
        ArriveAtStageMenu();
        break;
    case SELECT_START:      // its first previews are decoding since the title's last frame
        LatchFocus(1);
        BuildFocusGrid(stageButtons);
        selectedId = 0;
        previewStage = 0;
        ListRowsAhead(0);
        selectState = SELECT_PREVIEW;
        ArriveAtStageMenu();
        break;
    case SELECT_PREVIEW:
        ArriveAtStageMenu();
        break;
    case SELECT_STAGES:
        StepStageMenu();
        break;
    case SELECT_DIFFICULTY_START:
        SaveMenu(MENU_SLOT_STAGES, stageButtons);
        BuildFocusGrid(difficultyButtons);
        // The marker starts on the first difficulty, but is only drawn at the end of the
        // next frame: until then the chosen id must be that difficulty, not the stage.
        selectedId = 0;
        selectState = SELECT_DIFFICULTY;
        break;
    case SELECT_DIFFICULTY:
        StepDifficultyMenu();
        break;
    case SELECT_PLAY:
        StartPlay();
        break;
    default:
        break;
    }
}

void DrawStageSelect(int32_t stage) {
    BlitImage(0, 0, scenePicture, 1);
    DrawPanelBox(stagePanel, 1);
    DrawButtonTable(stageButtons);
    DrawPanelBox(stageInfoPanel, 1);
    for (int32_t i = 0; i < 4; i++) PutText(50, 660 + 25 * i, stageInfo[stage].rows[i], palette.white, 0);
    // The difficulty menu charts its focused difficulty, the stage menu the last one played.
    DrawStageScores(stage, selectState >= SELECT_DIFFICULTY_START ? selectedId : difficulty);
}

void DrawDifficultyMarks() {
    DrawPanelBox(difficultyPanel, 0);   // opaque: it covers the upper stage buttons
    DrawButtonTable(difficultyButtons);
    for (int32_t d = 0; d < 4; d++) {
        const Button* button = FindButton(difficultyButtons, d);
        if (button == nullptr) continue;
        int32_t mark = stageRecords.marks[stageIndex][d];
        // In the small size, clear of "ＬＵＮＡＴＩＣ" (which ends at 234) and of the menu's frame.
        if (mark == 1) PutSmallText(button->x2 - MARK_LEFT, button->y1 + MARK_TOP, "済", palette.white);
        else if (mark == 2) PutSmallText(button->x2 - MARK_LEFT, button->y1 + MARK_TOP, "済Ｐ", palette.white);
    }
}

void DrawStageTimes() {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        const Button* button = FindButton(stageButtons, s);
        if (button == nullptr || !button->visible || !(stageRecords.times[s] > 0.0)) continue;
        DrawSeconds(stageRecords.times[s], button->x2 - 80, button->y1 + 10);
    }
}
