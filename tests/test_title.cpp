// The title scene driven through the real frame loop with pushed keys and clicks.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "harness/harness.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/picture_decode.h"
#include "services/picture_pool.h"
#include "platform/test_hooks.h"
#include "services/sound_bank.h"
#include "shell/main_loop.h"
#include "typing/records.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

namespace {

// Rows of the title menu. The first four entries' ids are their rows; the practice came in
// before quitting, which kept its id.
enum { NEW_GAME = 0, CONTINUE = 1, GALLERY = 2, OPTION = 3, PRACTICE_ROW = 4, QUIT_ROW = 5, ROWS = 6 };
enum { QUIT = 4, PRACTICE = 5 };

// A key held for one frame and let go in the next: the choice lands in the first frame.
void Press(int32_t scanCode) { Tap(scanCode); }

void Paint(int32_t red, int32_t green, int32_t blue) {
    SetBlend(BLEND_NONE, 0);
    FillBox(0, 0, 1024, 768, MakeColour(red, green, blue), 1);
}

// The marker is the only pure white inside the darkened panel beside the buttons.
int32_t MarkedRow() {
    int32_t found = -1;
    for (int32_t row = 0; row < ROWS; row++) {
        if (Pixel(727, 550 + 35 * row + 15) == 0xffffffu) found = found == -1 ? row : -2;
    }
    return found;
}

TEST(TitleScene, FirstEntryFocusesContinueAndZContinues) {
    std::vector<double> saved(100, 0.0);
    saved[0] = 2.0;     // stage 0, difficulty 0
    saved[7] = 1.0;     // stage 1, difficulty 3
    saved[50] = 12.5;
    HarnessOptions options;
    options.files = {{"Save/Save.Dat", DoubleFile(saved)}};
    StartGame(options);
    ASSERT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(menuFocus.focusRow, CONTINUE);
    EXPECT_EQ(selectedId, CONTINUE);
    EXPECT_EQ(MarkedRow(), CONTINUE);
    EXPECT_EQ(soundBank.currentMusic, 0);
    EXPECT_EQ(buttonBoxesShown, 0);
    EXPECT_EQ(stageRecords.times[0], 0.0);   // nothing is read before the choice

    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_LEAVE);
    EXPECT_EQ(stageRecords.marks[0][0], 2);
    EXPECT_EQ(stageRecords.marks[1][3], 1);
    EXPECT_EQ(stageRecords.times[0], 12.5);
    EXPECT_EQ(menuSnapshots[0].table, &titleButtons[0]);
    EXPECT_EQ(menuSnapshots[0].focusRow, CONTINUE);
    EXPECT_EQ(menuSnapshots[0].selectedId, CONTINUE);
    EXPECT_EQ(MarkedRow(), CONTINUE);   // the frame of the choice is still drawn

    KeyUp(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_DONE);
    EXPECT_EQ(selectState, SELECT_START);
    EXPECT_EQ(backdropPicture, -1);
    ASSERT_TRUE(Frame());
    EXPECT_NE(selectState, SELECT_START);   // the stage select has taken over
    EXPECT_EQ(titleState, TITLE_DONE);
}

// With nothing cleared, in memory or in the file, a new game starts at once.
TEST(TitleScene, NewGameWithNoClearStartsAtOnce) {
    std::vector<double> saved(100, 0.0);
    saved[40] = 7.0;        // a slot the records carry through untouched is no clear
    HarnessOptions options;
    options.files = {{"Save/Save.Dat", DoubleFile(saved)}};
    StartGame(options);
    Press(KEY_UP);
    ASSERT_EQ(selectedId, NEW_GAME);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    EXPECT_EQ(titleState, TITLE_LEAVE);
    EXPECT_EQ(confirmOpen, 0);
}

// A clear in the file, or one made in this run, is only erased after "はい"; "いいえ" keeps
// every record and the menu comes back with its marker on NEW GAME. Each case starts the
// game afresh, in a process of its own.
struct NewGameCase {
    const char* what;
    bool inFile, inMemory, yes;
};

class NewGameWithClears : public ::testing::TestWithParam<NewGameCase> {};

TEST_P(NewGameWithClears, AsksFirst) {
    const NewGameCase& c = GetParam();
    std::vector<double> saved(100, 0.0);
    if (c.inFile) saved[2 * 4 + 1] = 1.0;      // stage 2, NORMAL cleared
    HarnessOptions options;
    options.files = {{"Save/Save.Dat", DoubleFile(saved)}};
    StartGame(options);
    if (c.inMemory) {
        stageRecords.marks[2][2] = 2;
        stageRecords.times[3] = 5.0;
    }
    for (int32_t row = 0; row < ROWS && menuFocus.focusRow != NEW_GAME; row++) Press(KEY_UP);
    ASSERT_EQ(selectedId, NEW_GAME);
    Press(KEY_Z);
    ASSERT_EQ(titleState, TITLE_ASK_NEW_GAME);
    ASSERT_EQ(confirmOpen, 1);
    EXPECT_STREQ(confirmText[1], "　　記録を消して、はじめからにしますか？");
    EXPECT_EQ(MarkedRow(), -1);         // the dialog has the focus, not the menu
    Press(KEY_X);
    Frames(3);
    EXPECT_EQ(titleState, TITLE_ASK_NEW_GAME);      // no key cancels it
    if (c.yes) Press(KEY_RIGHT);
    Press(KEY_Z);
    if (c.yes) {
        EXPECT_EQ(titleState, TITLE_LEAVE);
        EXPECT_EQ(stageRecords.marks[2][2], 0);
        EXPECT_EQ(stageRecords.times[3], 0.0);
    } else {
        EXPECT_EQ(titleState, TITLE_MENU);
        EXPECT_EQ(confirmOpen, 0);
        EXPECT_EQ(selectedId, NEW_GAME);
        EXPECT_EQ(MarkedRow(), NEW_GAME);
        EXPECT_EQ(stageRecords.marks[2][2], c.inMemory ? 2 : 0);
        EXPECT_EQ(stageRecords.times[3], c.inMemory ? 5.0 : 0.0);
        // Continuing then brings the file's clears back.
        Press(KEY_DOWN);
        Press(KEY_Z);
        EXPECT_EQ(stageRecords.marks[2][1], c.inFile ? 1 : 0);
    }
    // The file keeps the old records either way, until a clear writes over them.
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(saved));
}

INSTANTIATE_TEST_SUITE_P(TitleScene, NewGameWithClears,
                         ::testing::Values(NewGameCase{"FileYes", true, false, true},
                                           NewGameCase{"FileNo", true, false, false},
                                           NewGameCase{"MemoryYes", false, true, true},
                                           NewGameCase{"MemoryNo", false, true, false}),
                         [](const ::testing::TestParamInfo<NewGameCase>& info) { return std::string(info.param.what); });

TEST(TitleScene, BackFromTheStageSelectTheFocusIsWhereItWas) {
    StartGame();
    Press(KEY_UP);
    Press(KEY_Z);
    ASSERT_EQ(titleState, TITLE_DONE);
    Frames(3);
    ASSERT_EQ(titleState, TITLE_DONE);
    Press(KEY_X);   // the stage select hands back to the title
    Frames(2);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(menuFocus.focusRow, NEW_GAME);
    EXPECT_EQ(selectedId, NEW_GAME);
    EXPECT_EQ(MarkedRow(), NEW_GAME);
    EXPECT_EQ(soundBank.currentMusic, 0);
    // The menu works again: down moves at once.
    Press(KEY_DOWN);
    EXPECT_EQ(selectedId, CONTINUE);
}

TEST(TitleScene, BackFromSettingsTheFocusAndTitleMusicReturn) {
    StartGame();
    Press(KEY_DOWN);
    Press(KEY_DOWN);
    ASSERT_EQ(selectedId, OPTION);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, SETTINGS_START);
    EXPECT_EQ(MarkedRow(), OPTION);
    KeyUp(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, SETTINGS_MENU);
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(selectedId, 99);   // the settings screen starts on "戻る"

    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(buttonBoxesShown, 0);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_ARRIVE);
    EXPECT_NE(backdropPicture, -1);     // a frame ahead of the menu's first
    EXPECT_EQ(soundBank.currentMusic, 1);
    ASSERT_TRUE(Frame());   // two frames after the choice the title track is back
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(soundBank.currentMusic, 0);
    EXPECT_EQ(selectedId, OPTION);
    EXPECT_EQ(MarkedRow(), OPTION);
}

TEST(TitleScene, GalleryHandsOverWithTheMenuSaved) {
    StartGame();
    Press(KEY_DOWN);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, GALLERY_START);
    EXPECT_EQ(menuSnapshots[0].table, &titleButtons[0]);
    EXPECT_EQ(menuSnapshots[0].selectedId, GALLERY);
    EXPECT_EQ(menuSnapshots[0].focusRow, GALLERY);
}

enum { TITLE_PICTURE = 1, GALLERY_PICTURE = 2 };

// Each of the title and the gallery decodes the other's picture while it shows, so going
// between them decodes nothing in a frame.
TEST(TitleScene, TheTitleAndTheGalleryDecodeEachOthersPictureAhead) {
    StartGame();
    ASSERT_EQ(titleState, TITLE_MENU);
    FinishBackgroundWork();
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, GALLERY_PICTURE), 1);
    Press(KEY_DOWN);
    Press(KEY_Z);
    ASSERT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, GALLERY_PICTURE), 1);
    FinishBackgroundWork();
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, TITLE_PICTURE), 1);
    // With the worker starved, the picture still shows in the frame that goes back.
    HoldPictureDecodes(true);
    Press(KEY_X);
    Frames(2);
    ASSERT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, TITLE_PICTURE), 1);
    HoldPictureDecodes(false);
}

// A play has no use for the gallery's picture: its decoding goes, and the staging buffers
// are the stage select's.
TEST(TitleScene, TheGallerysPictureIsLetGoWhenTheTitleLeadsToAPlay) {
    StartGame();
    Press(KEY_UP);
    FinishBackgroundWork();
    Press(KEY_Z);
    ASSERT_EQ(titleState, TITLE_DONE);
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, GALLERY_PICTURE), 0);
    for (int32_t frame = 0; frame < POOL_PICTURES + 1; frame++) {
        FinishBackgroundWork();
        ASSERT_TRUE(Frame());
    }
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
}

TEST(TitleScene, QuitEndsTheLoopAfterThatFrame) {
    StartGame();
    Press(KEY_UP);
    Press(KEY_UP);
    ASSERT_EQ(selectedId, QUIT);   // up from the first entry wraps to the last
    // The loop's own frame, so the drawing can be read before the shut-down.
    KeyDown(KEY_Z);
    Paint(0, 0, 0);
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(titleState, TITLE_LEAVE);
    EXPECT_EQ(selectState, SELECT_START);   // state 300 never ran
    EXPECT_EQ(MarkedRow(), QUIT_ROW);   // the frame was drawn all the same
    StopGame();
    EXPECT_TRUE(WorkFileExists("Save/Option.Dat"));   // written by the shut-down
}

TEST(TitleScene, ThePointerDoesNothingHere) {
    StartGame();
    ClickAt(849, 565);   // "ＮＥＷ ＧＡＭＥ"
    ClickAt(849, 705);   // "苦手練習"
    ClickAt(849, 740);   // "ＱＵＩＴ"
    EXPECT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(selectedId, CONTINUE);
}

}  // namespace
