// The walk itself. Keys go in as SDL events through the platform's own event path, and every
// wait is for a screen's state, never for a count of frames alone (the limits only stop a
// tour that lost its way).
#include "tour/tour.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "scenes/unlock_flags.h"
#include "typing/kana_map.h"
#include "typing/practice.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/title.h"

enum { ROW_NEW_GAME = 0, ROW_CONTINUE = 1, ROW_GALLERY = 2, ROW_OPTION = 3 };
// The gallery's option rows, in its focus grid: the left column turns an option on.
enum { ROW_TEXT = 10, ROW_MUSIC = 11, ROW_PAGING = 13, ROW_SPEED = 14, ROW_ENDING = 9 };

static TourDriver driver = {nullptr, nullptr, nullptr};
static const char* failure = "";

void UseTourDriver(const TourDriver& newDriver) { driver = newDriver; }
const char* TourFailure() { return failure; }

static bool Lost(const char* where) {
    failure = where;
    return false;
}

static void Part(const char* name) {
    if (driver.part) driver.part(name);
}

bool TourFrame() { return driver.frame && driver.frame() ? true : Lost("the game ended"); }

bool TourIdle(int32_t frames) {
    for (int32_t i = 0; i < frames; i++)
        if (!TourFrame()) return false;
    return true;
}

bool TourPress(int32_t scanCode) {
    PushKeyDown(scanCode);
    if (!TourFrame()) return false;
    PushKeyUp(scanCode);
    return TourFrame();
}

bool TourUntil(bool (*done)(), int32_t limit) {
    for (int32_t i = 0; i < limit && !done(); i++)
        if (!TourFrame()) return false;
    return done();
}

bool TourFocusOn(int32_t column, int32_t row) {
    for (int32_t i = 0; i < 60; i++) {
        if (menuFocus.focusRow == row && menuFocus.focusColumn == column) return true;
        int32_t key = menuFocus.focusRow != row ? (menuFocus.focusRow < row ? KEY_DOWN : KEY_UP)
                                                : (menuFocus.focusColumn < column ? KEY_RIGHT : KEY_LEFT);
        if (!TourPress(key)) return false;
    }
    return menuFocus.focusRow == row && menuFocus.focusColumn == column ? true : Lost("a menu's focus");
}

static bool HandOver(const char* name, int32_t key, bool (*arrived)(), const char* next) {
    if (driver.handOver) return driver.handOver(name, key, arrived, next) > 0 ? true : Lost(name);
    if (!TourPress(key) || !TourUntil(arrived)) return Lost(name);
    Part(next);
    return true;
}

static bool AtTitleMenu() { return titleState == TITLE_MENU; }
static bool InSettings() { return titleState == SETTINGS_MENU; }
static bool AtStageMenu() { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }
static bool AtDifficultyMenu() { return selectState == SELECT_DIFFICULTY; }
static bool Playing() {
    return selectState == SELECT_DONE && titleState == TITLE_DONE && practiceState == PRACTICE_DONE &&
           mapState == MAP_DONE;
}
static bool AtKanaMap() { return mapState == MAP_SHOW; }
static bool AtPracticeMenu() { return practiceState == PRACTICE_MENU; }
static bool AtPracticeResults() { return practiceState == PRACTICE_RESULTS; }
static bool AtGallery() { return titleState == GALLERY_MENU; }
static bool ScenePageShown() { return titleState == GALLERY_SCENE && scenePlayer.sceneState == SCENE_PAGE; }

static bool WanderTitleMenu() {
    Part("title");
    for (int32_t k = 0; k < 3; k++)
        if (!TourPress(KEY_DOWN) || !TourPress(KEY_UP)) return false;
    return TourIdle(30);
}

// Volume up and down again (each change rewrites the settings file), then back.
static bool VisitSettings() {
    if (!TourFocusOn(0, ROW_OPTION) || !TourPress(KEY_Z)) return false;
    Part("settings");
    if (!TourUntil(InSettings)) return Lost("the settings screen");
    if (!TourIdle(30) || !TourFocusOn(0, 2)) return false;     // "大"
    for (int32_t k = 0; k < 3; k++)
        if (!TourPress(KEY_Z)) return false;
    if (!TourPress(KEY_RIGHT)) return false;                    // "小"
    for (int32_t k = 0; k < 3; k++)
        if (!TourPress(KEY_Z)) return false;
    if (!TourFocusOn(0, 0) || !TourPress(KEY_Z)) return false; // "戻る"
    Part("title");
    return TourUntil(AtTitleMenu) ? true : Lost("back from the settings");
}

// Types the rest of the current line and lets the play move on to the next one.
static bool TypeLine() {
    int32_t line = stagePlay.lineIndex;
    PushTypedText(stagePlay.target + stagePlay.typedCount);
    for (int32_t i = 0; i < 400 && stagePlay.lineIndex == line && stagePlay.playState == PLAY_TYPING; i++)
        if (!TourFrame()) return false;
    return true;
}

// The focus down the stage menu and back, a preview change at each step, at a reader's pace.
static bool MovePreviews() {
    for (int32_t k = 0; k < 14; k++)
        if (!TourPress(k < 7 ? KEY_DOWN : KEY_UP) || !TourIdle(4)) return false;
    return true;
}

static bool FocusOnStage(int32_t stage) {
    for (int32_t i = 0; i < 16 && menuFocus.focusRow != stage; i++)
        if (!TourPress(menuFocus.focusRow < stage ? KEY_DOWN : KEY_UP) || !TourIdle(4)) return false;
    return TourFocusOn(0, stage);
}

static bool StartPlay(int32_t stage, int32_t level, bool handOver) {
    if (!FocusOnStage(stage) || !TourPress(KEY_Z)) return false;
    if (!TourUntil(AtDifficultyMenu)) return Lost("the difficulty menu");
    if (!TourIdle(30) || !TourFocusOn(0, level)) return false;
    if (handOver) return HandOver("into a play", KEY_Z, Playing, "typing");
    if (!TourPress(KEY_Z)) return false;
    Part("typing");
    return TourUntil(Playing) ? true : Lost("into a play");
}

// Three lines, the pause dialog answered "いいえ", a line more, then "はい" back to the menu.
static bool PlayWithPause(int32_t stage, int32_t level) {
    if (!StartPlay(stage, level, true)) return false;
    for (int32_t line = 0; line < 3; line++)
        if (!TypeLine()) return false;
    if (!TourPress(KEY_SPACE)) return false;
    Part("pause dialog");
    if (confirmOpen != 1) return Lost("the pause dialog");
    if (!TourIdle(30) || !TourPress(KEY_RIGHT) || !TourPress(KEY_LEFT) || !TourPress(KEY_Z)) return false;
    Part("typing");
    if (!TypeLine() || !TourPress(KEY_SPACE)) return false;
    Part("pause dialog");
    if (!TourPress(KEY_RIGHT)) return false;
    return HandOver("out of a play", KEY_Z, AtStageMenu, "stage select");
}

static bool PlayToTheClear(int32_t stage, int32_t level) {
    if (!StartPlay(stage, level, false)) return false;
    for (int32_t i = 0; i < 400 && stagePlay.playState == PLAY_TYPING; i++)
        if (!TypeLine()) return false;
    if (stagePlay.playState == PLAY_TYPING) return Lost("the course did not end");
    Part("clear");
    if (!TourIdle(30)) return false;
    for (int32_t i = 0; i < 3 && selectState == SELECT_DONE; i++)
        if (!TourPress(KEY_SPACE)) return false;
    Part("stage select");
    return TourUntil(AtStageMenu) ? true : Lost("back from the clear");
}

// The kana map from the stage menu, with the record of the plays before it, and back.
static bool VisitKanaMap() {
    if (!TourIdle(60) || !TourPress(KEY_C)) return false;
    Part("kana map");
    if (!TourUntil(AtKanaMap)) return Lost("the kana map");
    if (!TourIdle(120) || !TourPress(KEY_X)) return false;
    Part("stage select");
    return TourUntil(AtStageMenu) ? true : Lost("back from the kana map");
}

// The practice from the stage menu: its menu (the choice of kana and lines is made in its
// first frame), a few lines, left with the pause dialog, its results, and back.
static bool VisitPractice() {
    if (!TourPress(KEY_A)) return false;
    Part("practice menu");
    if (!TourUntil(AtPracticeMenu)) return Lost("the practice menu");
    if (!TourIdle(30) || !TourPress(KEY_DOWN) || !TourPress(KEY_UP) || !TourPress(KEY_Z)) return false;
    Part("typing");
    if (!TourUntil(Playing)) return Lost("into the practice");
    for (int32_t line = 0; line < 3; line++)
        if (!TypeLine()) return false;
    if (!TourPress(KEY_SPACE)) return false;
    Part("pause dialog");
    if (!TourPress(KEY_RIGHT) || !TourPress(KEY_Z)) return false;     // "はい": its results
    Part("practice results");
    if (!TourUntil(AtPracticeResults)) return Lost("the practice's results");
    if (!TourIdle(30) || !TourPress(KEY_X)) return false;
    Part("stage select");
    return TourUntil(AtStageMenu) ? true : Lost("back from the practice");
}

// Every stage is cleared once in the first eight tours, so the gallery fills up.
static bool VisitStageSelect(int32_t tour) {
    if (!TourFocusOn(0, tour == 0 ? ROW_NEW_GAME : ROW_CONTINUE) || !TourIdle(60)) return false;
    if (!HandOver("title to the stage select", KEY_Z, AtStageMenu, "stage select")) return false;
    if (!MovePreviews()) return false;
    if (!PlayWithPause((tour + 3) % 8, (tour + 1) % 4)) return false;
    bool toTheClear = tour < 8 || tour % 5 == 0;
    if (toTheClear ? !PlayToTheClear(tour % 8, tour % 4) : !PlayWithPause(tour % 8, tour % 4)) return false;
    if (!VisitKanaMap() || !VisitPractice()) return false;
    return HandOver("stage select to the title", KEY_X, AtTitleMenu, "title");
}

// Page turns a few frames apart, as a reader's.
static bool TurnPages(int32_t turns) {
    for (int32_t k = 0; k < turns && titleState == GALLERY_SCENE; k++)
        if (!TourPress(KEY_Z) || !TourIdle(7)) return false;
    return true;
}

// An unlocked event: pages forward (past its end into the next events), back with the
// wheel, the text window hidden and shown, a held C, then left with A.
static bool PlayEvent(int32_t event, int32_t turns) {
    if (!TourFocusOn(0, event + 1) || !TourPress(KEY_Z)) return false;
    Part("scene start (fade)");
    if (!TourUntil(ScenePageShown)) return Lost("a scene's first page");
    Part("scene page");
    if (!TurnPages(turns)) return false;
    PushWheel(1.0f);
    if (!TourFrame() || !TourPress(KEY_X) || !TourFrame() || !TourPress(KEY_X)) return false;
    Part("scene, C held");
    PushKeyDown(KEY_C);
    if (!TourIdle(120)) return false;
    PushKeyUp(KEY_C);
    Part("scene page");
    if (!TourFrame() || !TourPress(KEY_A)) return false;
    Part("gallery");
    return TourUntil(AtGallery) ? true : Lost("back from a scene");
}

static bool ChooseOption(int32_t column, int32_t row) { return TourFocusOn(column, row) && TourPress(KEY_Z); }

// With text, then pictures only (every page turn shows a new picture), then paging by
// itself at its fastest to the end; the ending's single page; the music off and on again.
static bool VisitGallery(int32_t tour) {
    if (!TourFocusOn(0, ROW_GALLERY) || !TourPress(KEY_Z)) return false;
    Part("gallery");
    if (!TourUntil(AtGallery)) return Lost("the gallery");
    if (!TourIdle(30)) return false;
    int32_t event = -1;
    for (int32_t k = 0; k < 8 && event < 0; k++)
        if (UnlockFlags[(tour + 6 + k) % 8] == 1) event = (tour + 6 + k) % 8;
    if (event >= 0) {
        if (!PlayEvent(event, 40) || !ChooseOption(1, ROW_TEXT)) return false;
        if (!PlayEvent(event, 30) || !ChooseOption(0, ROW_TEXT)) return false;
        if (!ChooseOption(1, ROW_PAGING)) return false;
        for (int32_t k = 0; k < 12; k++)
            if (!ChooseOption(0, ROW_SPEED)) return false;
        if (!TourFocusOn(0, event + 1) || !TourPress(KEY_Z)) return false;
        Part("scene, automatic paging");
        for (int32_t k = 0; k < 600 && titleState == GALLERY_SCENE; k++)
            if (!TourFrame()) return false;
        if (titleState == GALLERY_SCENE && !TourPress(KEY_A)) return false;
        Part("gallery");
        if (!TourUntil(AtGallery) || !ChooseOption(0, ROW_PAGING)) return Lost("back from automatic paging");
    }
    if (UnlockFlags[8] == 1) {
        if (!TourFocusOn(0, ROW_ENDING) || !TourPress(KEY_Z)) return false;
        Part("scene page");
        if (!TourUntil(ScenePageShown) || !TurnPages(3) || !TourPress(KEY_A)) return Lost("the ending");
        Part("gallery");
        if (!TourUntil(AtGallery)) return Lost("back from the ending");
    }
    if (!ChooseOption(1, ROW_MUSIC) || !ChooseOption(0, ROW_MUSIC)) return false;
    if (!TourFocusOn(0, 0) || !TourPress(KEY_Z)) return false;
    Part("title");
    return TourUntil(AtTitleMenu) ? true : Lost("back from the gallery");
}

bool WalkTour(int32_t tour) {
    failure = "";
    return WanderTitleMenu() && VisitSettings() && VisitStageSelect(tour) && VisitGallery(tour);
}
