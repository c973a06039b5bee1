// A long session across every screen (the opening, the title, the settings screen, the stage
// select with its previews, typing, the pause dialog, clears, the gallery and its options,
// scene pages and the switches between events) on the dummy drivers with the manual clock.
// Whatever the session does, coming back to the title menu must leave the same pictures and
// sounds loaded, and the process must not keep growing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "scenes/unlock_flags.h"
#include "shell/opening.h"
#include "services/picture_pool.h"
#include "services/settings.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

// The suite runs a short session, half a minute on a quiet machine, that still walks every
// screen several times over; a long one is asked for with VELMORA_SOAK_FRAMES (100000
// frames take a few minutes). The sanitizers make each frame several times slower and hold
// freed memory on purpose, so there the session is shorter still and memory is not
// measured.
#if defined(__SANITIZE_ADDRESS__)
const int64_t defaultFrames = 6000;
const bool measureMemory = false;
#else
const int64_t defaultFrames = 20000;
const bool measureMemory = true;
#endif
// By this tour the caches have filled (the pool's images, the text cache, the sounds):
// from then on nothing may keep growing.
const int32_t settledTour = 4;

enum { TITLE_MENU = 10, STAGE_MENU = 10, DIFFICULTY_MENU = 110, GALLERY_MENU = 110, SCENE_RUNNING = 120 };
enum { ROW_NEW_GAME = 0, ROW_CONTINUE = 1, ROW_GALLERY = 2, ROW_OPTION = 3 };

int64_t framesRun = 0;

void Step() {
    ASSERT_TRUE(Frame()) << "the game ended during the session";
    framesRun++;
}

void Press(int32_t code) {
    KeyDown(code);
    Step();
    KeyUp(code);
    Step();
}

template <typename Condition>
bool StepUntil(Condition done, int32_t limit = 600) {
    for (int32_t i = 0; i < limit && !done(); i++) {
        Step();
        if (testing::Test::HasFatalFailure()) return false;
    }
    return done();
}

// Moves the keyboard focus to a cell of the armed menu, a key press at a time.
bool FocusOn(int32_t column, int32_t row) {
    for (int32_t i = 0; i < 60; i++) {
        if (menuFocus.focusRow == row && menuFocus.focusColumn == column) return true;
        if (menuFocus.focusRow != row) Press(menuFocus.focusRow < row ? KEY_DOWN : KEY_UP);
        else Press(menuFocus.focusColumn < column ? KEY_RIGHT : KEY_LEFT);
    }
    return menuFocus.focusRow == row && menuFocus.focusColumn == column;
}

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void WanderTitleMenu() {
    for (int32_t k = 0; k < 3; k++) {
        Press(KEY_DOWN);
        Press(KEY_UP);
    }
    Step();
}

// Volume up and down again (each change rewrites the settings file), then back.
void VisitSettings() {
    ASSERT_TRUE(FocusOn(0, ROW_OPTION));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == SETTINGS_MENU; }));
    ASSERT_TRUE(FocusOn(0, 2));     // "大"
    for (int32_t k = 0; k < 3; k++) Press(KEY_Z);
    Press(KEY_RIGHT);               // "小"
    for (int32_t k = 0; k < 3; k++) Press(KEY_Z);
    ASSERT_TRUE(FocusOn(0, 0));     // "戻る"
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == TITLE_MENU; }));
}

// Types the rest of the current line and lets the play move on to the next one.
void FinishLine() {
    int32_t line = stagePlay.lineIndex;
    TypeText(stagePlay.target + stagePlay.typedCount);
    StepUntil([line] { return stagePlay.lineIndex != line || stagePlay.playState != PLAY_TYPING; }, 400);
}

void PauseAndAnswer(bool leave) {
    Press(KEY_SPACE);
    ASSERT_EQ(confirmOpen, 1);
    if (leave) Press(KEY_RIGHT);
    Press(KEY_Z);
}

// One play: either the whole course to the clear, or two lines with the pause dialog
// answered "いいえ" and then "はい".
void PlayStage(int32_t stage, int32_t level, bool toTheClear) {
    ASSERT_TRUE(FocusOn(0, stage));
    for (int32_t k = 0; k < 3; k++) {   // previews change with the focus
        Press(KEY_DOWN);
        Press(KEY_UP);
    }
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return selectState == DIFFICULTY_MENU; }));
    ASSERT_TRUE(FocusOn(0, level));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return selectState == SELECT_DONE; }));
    if (toTheClear) {
        for (int32_t i = 0; i < 400 && stagePlay.playState == PLAY_TYPING; i++) FinishLine();
        ASSERT_NE(stagePlay.playState, PLAY_TYPING) << "the course did not end";
        for (int32_t i = 0; i < 3 && selectState == SELECT_DONE; i++) Press(KEY_SPACE);
    } else {
        FinishLine();
        PauseAndAnswer(false);
        FinishLine();
        PauseAndAnswer(true);
    }
    ASSERT_TRUE(StepUntil([] { return selectState == STAGE_MENU; }));
}

void VisitStageSelect(int32_t tour) {
    ASSERT_TRUE(FocusOn(0, tour == 0 ? ROW_NEW_GAME : ROW_CONTINUE));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == TITLE_DONE && selectState == STAGE_MENU; }));
    // Every stage is cleared once in the first eight tours, so the gallery fills up.
    PlayStage(tour % 8, tour % 4, tour < 8 || tour % 5 == 0);
    PlayStage((tour + 3) % 8, (tour + 1) % 4, false);
    Press(KEY_X);
    ASSERT_TRUE(StepUntil([] { return titleState == TITLE_MENU; }));
}

void TurnPages(int32_t turns) {
    for (int32_t k = 0; k < turns && titleState == SCENE_RUNNING; k++) {
        Press(KEY_Z);
        Step();
    }
}

// Plays an unlocked event: pages forward past its end into the next events, back with the
// wheel, the text window hidden and shown, a held C, then leaves with A.
void PlayEvent(int32_t event) {
    ASSERT_TRUE(FocusOn(0, event + 1));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == SCENE_RUNNING && scenePlayer.sceneState == SCENE_PAGE; }));
    TurnPages(20);
    TurnWheel(1.0f);
    Step();
    Press(KEY_X);
    Step();
    Press(KEY_X);
    KeyDown(KEY_C);
    for (int32_t k = 0; k < 120; k++) Step();
    KeyUp(KEY_C);
    Step();
    Press(KEY_A);
    ASSERT_TRUE(StepUntil([] { return titleState == GALLERY_MENU; }));
}

void ChooseOption(int32_t column, int32_t row) {
    ASSERT_TRUE(FocusOn(column, row));
    Press(KEY_Z);
}

void VisitGallery(int32_t tour) {
    ASSERT_TRUE(FocusOn(0, ROW_GALLERY));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == GALLERY_MENU; }));
    int32_t event = -1;
    for (int32_t k = 0; k < 8; k++)
        if (UnlockFlags[(tour + k) % 8] == 1) {
            event = (tour + k) % 8;
            break;
        }
    if (event >= 0) {
        PlayEvent(event);
        ChooseOption(1, 10);            // pictures only
        PlayEvent(event);
        ChooseOption(0, 10);
        ChooseOption(1, 13);            // automatic paging, fastest
        for (int32_t k = 0; k < 12; k++) ChooseOption(0, 14);
        ASSERT_TRUE(FocusOn(0, event + 1));
        Press(KEY_Z);
        for (int32_t k = 0; k < 600 && titleState == SCENE_RUNNING; k++) Step();
        if (titleState == SCENE_RUNNING) Press(KEY_A);
        ASSERT_TRUE(StepUntil([] { return titleState == GALLERY_MENU; }));
        ChooseOption(0, 13);
    }
    if (UnlockFlags[8] == 1) {
        ASSERT_TRUE(FocusOn(0, 9));     // the ending's single page
        Press(KEY_Z);
        StepUntil([] { return scenePlayer.sceneState == SCENE_PAGE; });
        TurnPages(3);
        Press(KEY_A);
        ASSERT_TRUE(StepUntil([] { return titleState == GALLERY_MENU; }));
    }
    ChooseOption(1, 11);                // music off and on again
    ChooseOption(0, 11);
    ASSERT_TRUE(FocusOn(0, 0));
    Press(KEY_Z);
    ASSERT_TRUE(StepUntil([] { return titleState == TITLE_MENU; }));
}

struct Handles {
    int32_t images, sounds;
    int64_t textBytes;
};

// The picture holders' own images come and go with the pictures taken in, which on a busy
// machine may or may not have come when a tour ends: what must not pile up is the rest.
Handles Count() { return {LoadedImageCount() - PictureImageCount(), LoadedSoundCount(), CachedTextBytes()}; }

TEST(Soak, ALongSessionOverEveryScreenKeepsHandlesAndMemoryFlat) {
    int64_t target = defaultFrames;
    if (const char* frames = std::getenv("VELMORA_SOAK_FRAMES")) target = std::atoll(frames);

    HarnessOptions options;
    options.skipOpening = false;        // the opening runs its full course once
    ASSERT_EQ(StartGame(options), 0);
    ASSERT_TRUE(StepUntil([] { return titleState == TITLE_MENU; }, 2000)) << "the opening did not end";

    Handles atTitle = Count();
    int64_t mostTextBytes = atTitle.textBytes;
    int64_t settledBytes = 0, largestBytes = 0;
    int32_t tours = 0;
    for (; framesRun < target; tours++) {
        SCOPED_TRACE("tour " + std::to_string(tours) + ", frame " + std::to_string(framesRun));
        WanderTitleMenu();
        VisitSettings();
        if (HasFatalFailure()) return;
        VisitStageSelect(tours);
        if (HasFatalFailure()) return;
        VisitGallery(tours);
        if (HasFatalFailure()) return;

        // The first tour may leave things made once and kept for the run (a pinned label);
        // from then on every tour must end where the one before ended.
        Handles now = Count();
        if (tours == 0) atTitle = now;
        EXPECT_EQ(now.images, atTitle.images) << "pictures held back at the title";
        EXPECT_EQ(now.sounds, atTitle.sounds) << "sounds held back at the title";
        // The rendered-text cache fills during the first tours; after that old
        // strings make room for new ones, so the strings kept vary but their pixels do not grow.
        if (tours < settledTour) mostTextBytes = std::max(mostTextBytes, now.textBytes);
        else EXPECT_LE(now.textBytes, std::max(mostTextBytes, int64_t(4) << 20)) << "rendered texts keep piling up";

        int64_t bytes = ResidentBytes();
        if (tours == settledTour) settledBytes = bytes;
        if (tours >= settledTour) largestBytes = std::max(largestBytes, bytes);
    }
    std::printf("%lld frames in %d tours; resident %lld MB once settled, at most %lld MB later\n",
                static_cast<long long>(framesRun), tours, static_cast<long long>(settledBytes >> 20),
                static_cast<long long>(largestBytes >> 20));
    if (measureMemory && tours > settledTour) {
        const int64_t allowance = 64ll << 20;
        EXPECT_LE(largestBytes, settledBytes + allowance) << "the process keeps growing";
    }
    StopGame();
}

}  // namespace
