// The opening's frame counts and skip inputs, and the two halves of the screen fade.
#include <gtest/gtest.h>
#include <cstdlib>
#include "harness/harness.h"
#include "services/picture_pool.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "services/fade.h"
#include "shell/opening.h"
#include "widgets/title.h"

namespace {

HarnessOptions FromTheStart() {
    HarnessOptions options;
    options.skipOpening = false;
    return options;
}

void Paint(int32_t red, int32_t green, int32_t blue) {
    SetBlend(BLEND_NONE, 0);
    FillBox(0, 0, 1024, 768, MakeColour(red, green, blue), 1);
}

// The red channel at a few places, all of which must agree.
int32_t Shade() {
    int32_t shade = int32_t(Pixel(512, 384) >> 16 & 255);
    EXPECT_EQ(int32_t(Pixel(0, 0) >> 16 & 255), shade);
    EXPECT_EQ(int32_t(Pixel(1023, 767) >> 16 & 255), shade);
    return shade;
}

// White under black of opacity alpha.
int32_t Darkened(int32_t alpha) { return 255 * (255 - alpha) / 255; }

TEST(Opening, WithoutInputTheTitleRunsFromFrame164) {
    StartGame(FromTheStart());
    ASSERT_EQ(openingState, OPENING_START);
    int32_t images = LoadedImageCount();

    ASSERT_TRUE(Frame());   // 1
    EXPECT_EQ(openingState, OPENING_HOLD);
    EXPECT_EQ(openingHold, 1);
    EXPECT_NE(backdropPicture, -1);
    EXPECT_EQ(LoadedImageCount(), images + 1);

    Frames(99);             // 2-100
    EXPECT_EQ(openingState, OPENING_HOLD);
    EXPECT_EQ(openingHold, 100);
    EXPECT_EQ(fadeState, FADE_NONE);
    int32_t offscreens = OffscreensMade();
    // The held picture is not drawn again; paint it white so the shades can be read.
    Paint(255, 255, 255);

    ASSERT_TRUE(Frame());   // 101: the capture
    EXPECT_EQ(openingState, OPENING_FADE);
    EXPECT_EQ(fadeState, FADE_DARKEN);
    EXPECT_EQ(LoadedImageCount(), images + 3);   // the pool's capture and the fade's handle on it
    EXPECT_EQ(OffscreensMade(), offscreens + 1);  // made as the fade begins, not before

    ASSERT_TRUE(Frame());   // 102: fadeCount 0
    EXPECT_EQ(Shade(), 255);
    Frames(56);             // 103-158
    EXPECT_NEAR(Shade(), Darkened(224), 1);
    ASSERT_TRUE(Frame());   // 159: fadeCount 57
    EXPECT_NEAR(Shade(), Darkened(228), 1);
    ASSERT_TRUE(Frame());   // 160: fadeCount 58, solid
    EXPECT_EQ(Pixel(512, 384), 0u);
    ASSERT_TRUE(Frame());   // 161: the first half ends
    EXPECT_EQ(fadeState, FADE_LIFT);
    EXPECT_EQ(LoadedImageCount(), images + 1);

    ASSERT_TRUE(Frame());   // 162
    EXPECT_EQ(openingState, OPENING_FINISH);
    EXPECT_EQ(titleState, TITLE_DONE);
    ASSERT_TRUE(Frame());   // 163
    EXPECT_EQ(openingState, OPENING_DONE);
    EXPECT_EQ(titleState, TITLE_START);
    EXPECT_EQ(fadeState, FADE_NONE);
    EXPECT_EQ(backdropPicture, -1);
    EXPECT_EQ(LoadedImageCount(), images);
    EXPECT_EQ(Pixel(512, 384), 0u);   // 162 and 163 show the black left by 161

    ASSERT_TRUE(Frame());   // 164: the title scene's first frame loads its picture, still unseen
    EXPECT_EQ(titleState, TITLE_ARRIVE);
    EXPECT_NE(backdropPicture, -1);
    EXPECT_EQ(Pixel(512, 384), 0u);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_MENU);
}

struct Skip {
    const char* name;
    int32_t frame;      // the frame that sees the input
    int32_t key;        // 0: a left click
};

void PrintTo(const Skip& skip, std::ostream* out) { *out << skip.name; }

class OpeningSkip : public ::testing::TestWithParam<Skip> {};

// The opening ends in the frame the input arrives, releasing what it holds; the title runs
// from the next frame.
TEST_P(OpeningSkip, EndsTheOpeningAtOnce) {
    const Skip& skip = GetParam();
    StartGame(FromTheStart());
    int32_t images = LoadedImageCount();
    if (skip.key != 0) {
        Frames(skip.frame - 1);
        KeyDown(skip.key);
    } else {
        Frames(skip.frame - 2);
        PushMouseButton(MOUSE_LEFT, 1);
        ASSERT_TRUE(Frame());
        ASSERT_GT(openingState, OPENING_DONE);
        PushMouseButton(MOUSE_LEFT, 0);
    }
    int32_t stateBefore = openingState;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(openingState, OPENING_DONE) << "from state " << stateBefore;
    EXPECT_EQ(titleState, TITLE_START);
    EXPECT_EQ(fadeState, FADE_NONE);
    EXPECT_EQ(backdropPicture, -1);
    EXPECT_EQ(LoadedImageCount(), images);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_ARRIVE);
}

INSTANTIATE_TEST_SUITE_P(
    Opening, OpeningSkip,
    ::testing::Values(Skip{"ZInTheFirstFrame", 1, KEY_Z}, Skip{"SpaceInTheFirstFrame", 1, KEY_SPACE},
                      Skip{"EnterInTheFirstFrame", 1, KEY_RETURN}, Skip{"ZWhileHeld", 50, KEY_Z},
                      Skip{"ClickWhileHeld", 2, 0}, Skip{"EnterDuringTheFade", 130, KEY_RETURN},
                      Skip{"ClickDuringTheFade", 150, 0}, Skip{"ZAfterTheFade", 162, KEY_Z}),
    [](const ::testing::TestParamInfo<Skip>& info) { return std::string(info.param.name); });

// On a machine slower to decode, the frames go on without the picture, and the hold
// begins in the first frame that can show it.
TEST(Opening, FramesGoOnWhileThePictureDecodesAndTheHoldStartsWithIt) {
    HoldPictureDecodes(true);
    HarnessOptions options = FromTheStart();
    options.tileSheetAtOnce = false;
    StartGame(options);
    Frames(5);
    EXPECT_EQ(openingState, OPENING_START);
    EXPECT_EQ(Pixel(512, 384), 0u);
    HoldPictureDecodes(false);
    FinishBackgroundWork();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(openingState, OPENING_HOLD);
    EXPECT_EQ(openingHold, 1);
    EXPECT_NE(backdropPicture, -1);
    EXPECT_NE(Pixel(512, 384), 0u);
}

TEST(Opening, OtherInputsDoNotSkip) {
    StartGame(FromTheStart());
    Frames(5);
    for (int32_t key : {KEY_X, KEY_C, KEY_A, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}) {
        Tap(key);
        EXPECT_EQ(openingState, OPENING_HOLD) << key;
    }
    PushMouseButton(MOUSE_RIGHT, 1);
    Frame();
    PushMouseButton(MOUSE_RIGHT, 0);
    Frame();
    EXPECT_EQ(openingState, OPENING_HOLD);
    EXPECT_EQ(openingHold, 5 + 7 * 2 + 2);
}

// The fade stepped by hand over a painted screen, between frames.
class Fade : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        Paint(255, 255, 255);
    }
};

TEST_F(Fade, FirstHalfDarkensTheCapture) {
    StartFade();
    EXPECT_EQ(fadeState, FADE_DARKEN);
    EXPECT_EQ(fadeCount, 0);
    Paint(0, 0, 255);   // what is drawn after the capture does not show
    FadeOutStep();
    EXPECT_EQ(Pixel(512, 384), 0xffffffu);
    EXPECT_EQ(fadeCount, 1);
    struct Case {
        int32_t count, shade;
    } cases[] = {{1, Darkened(4)}, {30, Darkened(120)}, {57, Darkened(228)}, {58, 0}, {59, 0}};
    for (const auto& c : cases) {
        Paint(0, 0, 255);
        fadeCount = c.count;
        FadeOutStep();
        EXPECT_NEAR(Shade(), c.shade, 1) << "fadeCount " << c.count;
        EXPECT_EQ(Pixel(512, 384) & 0xff, Pixel(512, 384) >> 16 & 0xff) << c.count;
    }
    // No blend is left on.
    FillBox(0, 0, 10, 10, MakeColour(255, 255, 255), 1);
    EXPECT_EQ(Pixel(5, 5), 0xffffffu);
}

TEST_F(Fade, SecondHalfLiftsBlackFromTheCallersDrawing) {
    struct Case {
        int32_t count, shade;
    } cases[] = {{0, 0}, {1, Darkened(251)}, {30, Darkened(135)}, {59, Darkened(19)}};
    for (const auto& c : cases) {
        Paint(255, 255, 255);
        fadeState = FADE_LIFT;
        fadeCount = c.count;
        FadeInStep();
        EXPECT_NEAR(Shade(), c.shade, 1) << "fadeCount " << c.count;
    }
    // Past the end the alpha stays at 0.
    Paint(255, 255, 255);
    fadeCount = 70;
    FadeInStep();
    EXPECT_EQ(Pixel(512, 384), 0xffffffu);
}

TEST_F(Fade, SixtyFramesEachHalfAndTheCaptureFreedOnce) {
    int32_t images = LoadedImageCount();
    StartFade();
    EXPECT_EQ(LoadedImageCount(), images + 2);   // the pool's capture and the fade's handle on it
    for (int32_t frame = 0; frame < 59; frame++) StepFade();
    EXPECT_EQ(fadeState, FADE_DARKEN);
    StepFade();
    EXPECT_EQ(fadeState, FADE_LIFT);
    EXPECT_EQ(fadeCount, 0);
    EXPECT_EQ(LoadedImageCount(), images);       // the capture's memory goes with the first half
    Paint(255, 255, 255);
    StepFade();
    EXPECT_EQ(Pixel(512, 384), 0u);
    for (int32_t frame = 1; frame < 59; frame++) StepFade();
    EXPECT_EQ(fadeState, FADE_LIFT);
    StepFade();
    EXPECT_EQ(fadeState, FADE_NONE);
    EXPECT_EQ(LoadedImageCount(), images);
    // Idle, it draws nothing.
    Paint(255, 255, 255);
    StepFade();
    EXPECT_EQ(Pixel(512, 384), 0xffffffu);
}

// A fade started while another still holds its capture (a scene switched as the gallery's
// fade runs) lets the old capture go.
TEST_F(Fade, AFadeStartedAgainReleasesTheEarlierCapture) {
    int32_t images = LoadedImageCount();
    int32_t offscreens = OffscreensMade();
    StartFade();
    for (int32_t frame = 0; frame < 10; frame++) StepFade();
    Paint(0, 0, 255);
    StartFade();
    EXPECT_EQ(LoadedImageCount(), images + 2);
    EXPECT_EQ(OffscreensMade(), offscreens + 1);  // the one capture image, taken again
    EXPECT_EQ(fadeCount, 0);
    Paint(255, 255, 255);
    FadeOutStep();
    EXPECT_EQ(Pixel(512, 384), 0x0000ffu);      // the second capture is the one shown
    for (int32_t frame = 0; frame < 60; frame++) StepFade();
    EXPECT_EQ(fadeState, FADE_LIFT);
    EXPECT_EQ(LoadedImageCount(), images);
}

}  // namespace
