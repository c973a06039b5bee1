// The stage select: the stage menu with its full-screen preview and the clear times, the
// difficulty menu with the clear marks, and the start of a play.
#include "typing/stage_select.h"
#include "data/button_tables.h"
#include "data/courses.h"
#include "data/stage_texts.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/picture_cache.h"
#include "scenes/sound_bank.h"
#include "shell/input.h"
#include "shell/palette.h"
#include "shell/stage_clock.h"
#include "typing/records.h"
#include "typing/stage_play.h"
#include "typing/stage_scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

int32_t selectState = 0;
int32_t stageIndex = 0;
int32_t difficulty = 0;
int32_t previewStage = 0;

enum { MENU_SLOT_STAGES = 1 };

// The previews are decoded ahead in the background, nearest the focus first and as many
// as the picture cache holds, so moving the focus (round the ends too) never waits for a
// picture.
static void KeepPreviews(int32_t focus) {
    if (focus < 0 || focus >= STAGE_COUNT) focus = 0;
    int32_t numbers[STAGE_COUNT];
    int32_t count = 0;
    numbers[count++] = stagePictureBase[focus];
    for (int32_t step = 1; count < STAGE_COUNT; step++) {
        numbers[count++] = stagePictureBase[(focus + step) % STAGE_COUNT];
        if (count < STAGE_COUNT) numbers[count++] = stagePictureBase[(focus - step + STAGE_COUNT) % STAGE_COUNT];
    }
    KeepStagePictures(numbers, count);
}

// The title's last frame draws nothing: the canvas may be made in it as well. The focus
// and the stage below it decode side by side: a key already held moves the focus in the
// menu's first frame.
void PrepareStageSelect() {
    KeepPreviews(0);
    PreparePictures();
    PreparePictures(2);
    PreparePictures(2);
}

static void StepStageMenu() {
    StepFocus();
    if (TakePress(0)) {
        stageIndex = selectedId;
        selectState = 100;
    }
    // The preview follows the focus at once, one picture per frame however fast it moves.
    if (selectedId != previewStage) {
        previewStage = selectedId;
        KeepPreviews(previewStage);
        ShowStagePicture(stagePictureBase[selectedId]);
    }
    int32_t back = TakePress(1);
    if (back) titleState = 5;
    DrawStageSelect(selectedId);
    DrawFocusCursor(stageButtons);
    DrawStageTimes();
    if (back) {     // going back wins over a stage chosen in the same frame
        ReleaseStagePictures();
        selectState = 0;
    }
}

static void StepDifficultyMenu() {
    StepFocus();
    if (frameInput.PressZ) {
        StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
        difficulty = selectedId;
        selectState = 300;
    }
    if (frameInput.PressX) {
        StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
        RestoreMenu(MENU_SLOT_STAGES);
        selectState = 10;
    }
    DrawStageSelect(stageIndex);
    DrawDifficultyMarks();
    DrawFocusCursor(difficultyButtons);
    DrawStageTimes();
}

// The previews stay decoded: the play keeps the stage's own picture among its course's and
// lets the others go, so the picture on screen is not decoded again.
static void StartPlay() {
    LatchFocus(0);
    StageTimer.store(0.0);
    selectState = 0;
    stagePlay.retries = 3;
    clockPaused.store(0);
    StartStage(courseTable[stageIndex]);
}

void StepStageSelect() {
    if (selectState == 10 || selectState == 110) PreparePictures();
    switch (selectState) {
    case 1:
        LatchFocus(1);
        BuildFocusGrid(stageButtons);
        selectedId = 0;
        previewStage = 0;
        selectState = 9;
        break;
    case 5:     // back from a play: the focus returns to the stage just played
        // The spellings the player used in the play are kept for the next one.
        SaveTypingPrefs();
        LatchFocus(1);
        BuildFocusGrid(stageButtons);
        RestoreMenu(MENU_SLOT_STAGES);
        previewStage = -1;
        selectState = 9;
        break;
    case 9:
        KeepPreviews(previewStage >= 0 ? previewStage : selectedId);
        // Back from a play no preview is shown yet: the stage menu shows the focused one.
        if (previewStage >= 0) ShowStagePicture(stagePictureBase[previewStage]);
        SwitchMusic(1);
        selectState = 10;
        [[fallthrough]];
    case 10:
        StepStageMenu();
        break;
    case 100:
        SaveMenu(MENU_SLOT_STAGES, stageButtons);
        BuildFocusGrid(difficultyButtons);
        // The marker starts on the first difficulty, but is only drawn at the end of the
        // next frame: until then the chosen id must be that difficulty, not the stage.
        selectedId = 0;
        selectState = 110;
        break;
    case 110:
        StepDifficultyMenu();
        break;
    case 300:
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
    DrawStageScores(stage, selectState >= 100 ? selectedId : difficulty);
}

void DrawDifficultyMarks() {
    DrawPanelBox(difficultyPanel, 0);   // opaque: it covers the upper stage buttons
    DrawButtonTable(difficultyButtons);
    for (int32_t d = 0; d < 4; d++) {
        const Button* button = FindButton(difficultyButtons, d);
        if (button == nullptr) continue;
        int32_t mark = stageRecords.marks[stageIndex][d];
        if (mark == 1) PutText(button->x2 - 50, button->y1 + 2, "済", palette.white, 0);
        else if (mark == 2) PutText(button->x2 - 50, button->y1 + 2, "済Ｐ", palette.white, 0);
    }
}

void DrawStageTimes() {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        const Button* button = FindButton(stageButtons, s);
        if (button == nullptr || !button->visible || !(stageRecords.times[s] > 0.0)) continue;
        DrawSeconds(stageRecords.times[s], button->x2 - 80, button->y1 + 10);
    }
}
