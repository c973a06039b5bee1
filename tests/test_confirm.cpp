// The yes/no dialog: opened from a stage in play by Space, and stepped directly.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "data/button_tables.h"
#include "harness/harness.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "services/sound_bank.h"
#include "services/input.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

enum { NO = 1, YES = 2 };

// From the title through the stage select into stage 0 at the first difficulty.
void StartPlaying() {
    StartGame();
    Tap(KEY_Z);     // "ＣＯＮＴＩＮＵＥ"
    Frames(2);
    Tap(KEY_Z);     // stage 0
    Tap(KEY_Z);     // "ＥＡＳＹ"
    Frames(2);
    ASSERT_EQ(titleState, TITLE_DONE);
    ASSERT_EQ(selectState, SELECT_DONE);
    ASSERT_EQ(stagePlay.pauseOpen, 0);
}

void OpenWithSpace() {
    KeyDown(KEY_SPACE);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_SPACE);
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    ASSERT_EQ(confirmOpen, 1);
}

// The mouse button goes down in one frame and comes up in the next, where the click lands.
void ClickInNextFrame(int32_t x, int32_t y) {
    MoveMouse(x, y);
    PushMouseButton(MOUSE_LEFT, 1);
    Frame();
    PushMouseButton(MOUSE_LEFT, 0);
}

TEST(ConfirmInPlay, ZAtOnceAnswersNoAndTheStageGoesOn) {
    StartPlaying();
    OpenWithSpace();
    EXPECT_EQ(selectedId, 0);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    EXPECT_EQ(confirmOpen, 0);
    EXPECT_EQ(confirmResult, NO);
    EXPECT_EQ(stagePlay.pauseOpen, 1);   // read by the dispatcher in the next frame
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(selectState, SELECT_DONE);
    Frames(3);
    EXPECT_EQ(selectState, SELECT_DONE);
}

TEST(ConfirmInPlay, ClickingYesReturnsToTheStageSelect) {
    StartPlaying();
    OpenWithSpace();
    int32_t click = soundBank.uiEffects[0];
    ClickInNextFrame(597, 415);
    int32_t starts = SoundStartCount(click);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(confirmResult, YES);
    EXPECT_EQ(confirmOpen, 0);
    EXPECT_EQ(SoundStartCount(click), starts);   // a click answers without the effect
    EXPECT_EQ(selectState, SELECT_DONE);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(stagePlay.pauseOpen, 0);
}

TEST(ConfirmInPlay, NoKeyButZOrAClickCloses) {
    StartPlaying();
    OpenWithSpace();
    for (int32_t key : {KEY_X, KEY_C, KEY_A, KEY_SPACE, KEY_RETURN, KEY_UP, KEY_DOWN}) {
        Tap(key);
        EXPECT_EQ(confirmOpen, 1) << key;
    }
    ClickInNextFrame(100, 100);   // beside the buttons
    ASSERT_TRUE(Frame());
    EXPECT_EQ(confirmOpen, 1);
    // Right then Z chooses "はい".
    Tap(KEY_RIGHT);
    EXPECT_EQ(selectedId, 1);
    Tap(KEY_Z);
    EXPECT_EQ(confirmResult, YES);
}

// Stepped by hand: the frames only pump the pointer; the title scene is parked in a state
// that does nothing, so the dialog alone draws and moves the focus.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        titleState = 50;
        Paint();
        AskReturnToMenu();
    }
    static void Paint() {
        SetBlend(BLEND_NONE, 0);
        FillBox(0, 0, 1024, 768, MakeColour(0, 0, 0), 1);
    }
    // One frame of the dialog with the pointer at (x, y).
    static void Step(int32_t x, int32_t y, bool z, bool click, uint8_t moveX = 0,
                     uint8_t moveY = 0) {
        MoveMouse(x, y);
        Frame();
        frameInput = FrameInput{};
        frameInput.PressZ = z;
        frameInput.leftClick = click;
        frameInput.moveX = moveX;
        frameInput.moveY = moveY;
        StepConfirmDialog();
        frameInput = FrameInput{};
    }
    // Pixels of the button rectangle by kind: the dark panel, white or black label.
    static void Count(int32_t x1, int32_t* white, int32_t* black, int32_t* other) {
        *white = *black = *other = 0;
        for (int32_t y = 400; y < 430; y++) {
            for (int32_t x = x1 + 30; x < x1 + 150; x++) {
                uint32_t p = Pixel(x, y);
                if (p == 0xffffffu) ++*white;
                else if (p == 0) ++*black;
                else if (std::abs(int32_t(p & 255) - 48) > 2 || (p >> 8 & 255) != (p & 255)) ++*other;
            }
        }
    }
};

TEST_F(Dialog, OpeningSetsLabelsFocusAndChoice) {
    confirmButtons[0].visible = 0;
    confirmButtons[1].state = BUTTON_INACTIVE;
    confirmButtons[1].labels[0] = emptyLabel;
    menuFocus.focusColumn = 1;
    selectedId = 7;
    AskReturnToMenu();
    EXPECT_EQ(confirmOpen, 1);
    EXPECT_EQ(confirmResult, 0);
    EXPECT_STREQ(confirmButtons[0].labels[0], "いいえ");
    EXPECT_STREQ(confirmButtons[1].labels[0], "はい");
    EXPECT_EQ(confirmButtons[0].visible, 1);
    EXPECT_EQ(confirmButtons[1].state, BUTTON_ACTIVE);
    EXPECT_EQ(menuFocus.focusColumn, 0);
    EXPECT_EQ(menuFocus.focusRow, 0);
    EXPECT_EQ(selectedId, 0);
    EXPECT_STREQ(confirmText[0], "");
    EXPECT_STREQ(confirmText[1], "　　　　　メニューに戻りますか？");
}

TEST_F(Dialog, DrawsPanelLabelsMarkerAndQuestionWithoutBoxes) {
    Step(0, 700, false, false);
    EXPECT_EQ(confirmOpen, 1);
    EXPECT_NEAR(int32_t(Pixel(257, 300) & 255), 64, 2);    // frame
    EXPECT_NEAR(int32_t(Pixel(400, 300) & 255), 48, 2);    // inside
    EXPECT_EQ(Pixel(255, 300), 0u);                        // outside
    EXPECT_EQ(Pixel(354, 415), 0xffffffu);                 // marker on "いいえ"
    int32_t white, black, other;
    Count(352, &white, &black, &other);
    EXPECT_GT(white, 20);
    EXPECT_EQ(other, 0);   // no box behind the buttons
    int32_t question = 0;
    for (int32_t y = 252; y < 276; y++)
        for (int32_t x = 256; x < 772; x++) question += Pixel(x, y) == 0xffffffu;
    EXPECT_GT(question, 50);
}

TEST_F(Dialog, HoveringTurnsTheLabelBlack) {
    Step(597, 415, false, false);
    EXPECT_EQ(hoverId, 1);
    int32_t white, black, other;
    Count(522, &white, &black, &other);
    // Black letters, in a white edge that keeps them readable over the dark panel.
    EXPECT_GT(black, 20);
    EXPECT_GT(white, black / 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(confirmOpen, 1);
}

TEST_F(Dialog, AKeyOverridesAClickInTheSameFrame) {
    Step(597, 415, true, true);
    EXPECT_EQ(confirmOpen, 0);
    EXPECT_EQ(confirmResult, NO);
}

TEST_F(Dialog, ClicksAnswerSilentlyAndKeysWithTheEffect) {
    int32_t click = soundBank.uiEffects[0];
    int32_t starts = SoundStartCount(click);
    Step(427, 415, false, true);
    EXPECT_EQ(confirmResult, NO);
    EXPECT_EQ(SoundStartCount(click), starts);
    AskReturnToMenu();
    Step(0, 700, true, false);
    EXPECT_EQ(confirmResult, NO);
    EXPECT_EQ(SoundStartCount(click), starts + 1);
}

TEST_F(Dialog, MovesBetweenTheTwoButtons) {
    struct Case {
        uint8_t moveX, moveY;
        int32_t column;
    } cases[] = {
        {0, 1, 0}, {0, 2, 0}, {2, 0, 1}, {0, 1, 1}, {0, 2, 1}, {2, 0, 1}, {1, 0, 0},
    };
    for (const auto& c : cases) {
        // Between presses a frame without input ends the repeat, as a released key does.
        Step(0, 700, false, false);
        Step(0, 700, false, false);
        Step(0, 700, false, false, c.moveX, c.moveY);
        EXPECT_EQ(menuFocus.focusColumn, c.column) << int(c.moveX) << ", " << int(c.moveY);
        EXPECT_EQ(menuFocus.focusRow, 0);
        EXPECT_EQ(selectedId, c.column);
    }
}

TEST_F(Dialog, ClosedItDoesNothing) {
    confirmOpen = 0;
    confirmResult = 2;
    Step(427, 415, true, true);
    EXPECT_EQ(confirmResult, 2);
    for (uint32_t p : Screen()) ASSERT_EQ(p, 0u);
}

TEST_F(Dialog, TheClosingFrameIsStillDrawn) {
    Step(0, 700, true, false);
    EXPECT_EQ(confirmOpen, 0);
    EXPECT_NEAR(int32_t(Pixel(400, 300) & 255), 48, 2);
}

}  // namespace
