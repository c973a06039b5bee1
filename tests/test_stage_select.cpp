// The stage select through whole frames: the preview picture, the clear times and marks
// where they belong, going back, and the focus after a play.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "platform/picture_decode.h"
#include "platform/text.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "services/palette.h"
#include "typing/records.h"
#include "typing/scores.h"
#include "typing/stage_scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "typing_support.h"
#include "widgets/focus.h"

namespace {

class StageSelect : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        ASSERT_TRUE(EnterStageSelect());
    }
    void TearDown() override { StopGame(); }
};

// Whether the screen shows picture n where no panel covers it (the upper right).
bool ScreenShowsPicture(const std::vector<uint32_t>& screen, int32_t number) {
    int32_t picture = LoadImageResource(111 + number, "CG");
    ClearDrawArea();
    BlitImage(0, 0, picture, 1);
    std::vector<uint32_t> expected = Screen();
    ReleaseHandle(picture);
    for (int32_t y = 0; y < 340; y++)
        for (int32_t x = 500; x < 1024; x++)
            if (screen[y * 1024 + x] != expected[y * 1024 + x]) return false;
    return true;
}

TEST_F(StageSelect, PreviewFollowsTheFocusFromStageToStage) {
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(selectedId, 0);
    EXPECT_TRUE(ScreenShowsPicture(Screen(), 3));
    EXPECT_FALSE(ScreenShowsPicture(Screen(), 12));
    const int32_t bases[8] = {3, 12, 21, 31, 38, 47, 58, 67};
    for (int32_t stage = 1; stage < 8; stage++) {
        SCOPED_TRACE(stage);
        KeyDown(KEY_DOWN);
        Frame();            // the marker moves; the chosen stage is known once it is drawn
        EXPECT_EQ(selectedId, stage);
        KeyUp(KEY_DOWN);
        Frame();            // so the picture follows in the next frame
        EXPECT_EQ(previewStage, stage);
        EXPECT_TRUE(ScreenShowsPicture(Screen(), bases[stage]));
    }
    Tap(KEY_DOWN);          // round to the first stage again
    EXPECT_EQ(selectedId, 0);
    Frame();
    EXPECT_TRUE(ScreenShowsPicture(Screen(), 3));
}

// The previews either side of the focus are decoded while the menu stands; they follow the
// focus, and all of them go with the menu.
TEST_F(StageSelect, PreviewsAreDecodedAheadAndLetGoWhenTheMenuCloses) {
    ASSERT_EQ(SettleWantedPictures(), POOL_PICTURES);
    for (int32_t stage : {0, 1, STAGE_COUNT - 1})
        EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[stage]), 1) << stage;
    EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[STAGE_COUNT / 2]), 0);     // the farthest waits
    Tap(KEY_UP);            // round to the last stage, whose picture is already there
    Frame();
    EXPECT_EQ(previewStage, STAGE_COUNT - 1);
    EXPECT_TRUE(ScreenShowsPicture(Screen(), stagePictureBase[STAGE_COUNT - 1]));
    // The one before it is decoded next, in the image the stage now farthest off held.
    ASSERT_EQ(SettleWantedPictures(), POOL_PICTURES);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[STAGE_COUNT - 2]), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[0]), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[1]), 0);
    Tap(KEY_X);
    EXPECT_EQ(KeptPictureCount(), 0);
    EXPECT_EQ(scenePicture, -1);
}

// The focus's preview is queued from the title's last frame, which draws nothing, and the
// stages either side follow it.
TEST_F(StageSelect, ThePreviewsDecodeFromTheTitlesLastFrame) {
    ForgetPictures();
    FinishBackgroundWork();
    SettlePictures();
    HoldPictureDecodes(true);
    PrepareStageSelect();
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS - 1);
    HoldPictureDecodes(false);
    ASSERT_EQ(SettleWantedPictures(), POOL_PICTURES);
    for (int32_t stage : {0, 1, STAGE_COUNT - 1})
        EXPECT_EQ(PictureReady(PICTURE_SCENE, stagePictureBase[stage]), 1) << stage;
}

// On a machine too busy to give the worker any time, every move still shows its preview in
// the frame after it: the frame decodes a picture whose turn has not come itself.
TEST_F(StageSelect, WithTheWorkerStarvedEveryPreviewStillShowsAtOnce) {
    ForgetPictures();
    FinishBackgroundWork();
    HoldPictureDecodes(true);
    for (int32_t stage = 1; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE(stage);
        Tap(KEY_DOWN);
        Frame();
        EXPECT_EQ(previewStage, stage);
        EXPECT_TRUE(ScreenShowsPicture(Screen(), stagePictureBase[stage]));
    }
    HoldPictureDecodes(false);
}

TEST_F(StageSelect, ClearTimesStandBesideTheirStageButtons) {
    Frame();
    std::vector<uint32_t> none = Screen();
    // The time drawn over the frame without it is the frame with it.
    DrawTiles({{1, 352 + 48, 432}, {2, 352 + 64, 432}, {10, 352 + 76, 432}, {5, 352 + 88, 432}, {0, 352 + 104, 432}});
    std::vector<uint32_t> expected = Screen();

    stageRecords.times[2] = 12.5;
    Frame();
    std::vector<uint32_t> withTime = Screen();
    EXPECT_TRUE(withTime == expected);
    EXPECT_TRUE(Inside(DifferenceBox(none, withTime), 352, 432, 352 + 135, 432 + 31));

    for (double hidden : {0.0, -5.0}) {
        stageRecords.times[2] = hidden;
        Frame();
        EXPECT_TRUE(Screen() == none) << hidden;
    }

    stageRecords.times[7] = 3.0;
    Frame();
    EXPECT_TRUE(Inside(DifferenceBox(none, Screen()), 352, 362 + 35 * 7, 352 + 135, 362 + 35 * 7 + 31));
    stageButtons[7].visible = 0;     // a hidden stage shows no time
    Frame();
    std::vector<uint32_t> hiddenButton = Screen();
    stageRecords.times[7] = 0.0;
    Frame();
    EXPECT_TRUE(Screen() == hiddenButton);
}

TEST_F(StageSelect, DifficultyMenuMarksTheClearedDifficultiesOfTheStage) {
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
    Frame();
    EXPECT_EQ(stageIndex, 2);
    std::vector<uint32_t> none = Screen();
    PutSmallText(240, 358 + 35 * 1, "済", palette.white);
    PutSmallText(240, 358 + 35 * 3, "済Ｐ", palette.white);
    std::vector<uint32_t> expected = Screen();

    stageRecords.marks[2][1] = 1;
    stageRecords.marks[2][3] = 2;
    stageRecords.marks[3][0] = 2;    // another stage's marks are not shown here
    Frame();
    std::vector<uint32_t> marked = Screen();
    EXPECT_TRUE(marked == expected);
    EXPECT_TRUE(Inside(DifferenceBox(none, marked), 239, 357 + 35, 240 + 37, 358 + 35 * 3 + 20));

    for (int32_t other : {0, 3, -1, 7}) {
        stageRecords.marks[2][1] = other;
        stageRecords.marks[2][3] = other;
        Frame();
        EXPECT_TRUE(Screen() == none) << other;
    }
}

// The first and last columns of a drawn text's ink on the screen, and its top and bottom rows.
struct InkBox {
    int32_t left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

InkBox InkOf(const DrawnText& drawn) {
    InkBox box;
    std::vector<uint8_t> ink;
    int32_t width = 0, height = 0;
    if (!TextInk(drawn.text.c_str(), &ink, &width, &height, drawn.small)) return box;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            if (!ink[y * width + x]) continue;
            box.left = std::min(box.left, drawn.x + x);
            box.right = std::max(box.right, drawn.x + x);
            box.top = std::min(box.top, drawn.y + y);
            box.bottom = std::max(box.bottom, drawn.y + y);
        }
    return box;
}

// The bests row: the input method's name, then each difficulty with its best, every one clear
// of the next by more than a letter and of the history chart (from x 800), whatever the
// figures, in both input methods.
TEST_F(StageSelect, TheBestsRowLeavesRoomBetweenItsFiguresAtEveryValue) {
    const char* const names[4] = {"EASY", "NORMAL", "HARD", "LUNATIC"};
    for (int32_t mode : {ROMAJI_FREE, KANA_INPUT})
        for (double best : {0.0, 0.01, 9.99, 10.0, 55.55, 99.99, 100.0}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(best));
            SetRomajiMode(mode);
            for (int32_t d = 0; d < 4; d++) {
                ScoreFor(0, d, InputMethod()) = StageScore{};
                if (best > 0.0) RecordScore(0, d, best, 100.0, InputMethod());
            }
            RecordTextDraws(true);
            DrawStageScores(0, 3);
            std::vector<DrawnText> texts = TakeTextDraws();
            RecordTextDraws(false);
            // Items: the name, then each difficulty's pieces from its name on.
            std::vector<InkBox> items;
            for (const DrawnText& drawn : texts) {
                bool starts = items.empty();
                for (const char* name : names) starts = starts || drawn.text.rfind(name, 0) == 0;
                InkBox box = InkOf(drawn);
                if (starts) {
                    items.push_back(box);
                    continue;
                }
                items.back().right = std::max(items.back().right, box.right);
                items.back().bottom = std::max(items.back().bottom, box.bottom);
            }
            ASSERT_EQ(items.size(), 5u);
            for (size_t k = 0; k + 1 < items.size(); k++)
                EXPECT_GE(items[k + 1].left - items[k].right, 18) << "after item " << k;
            EXPECT_GE(800 - items.back().right, 12) << "before the chart";
            for (const InkBox& item : items) EXPECT_LE(item.bottom, 768 - 3 - 4) << "above the panel's frame";
        }
}

// "済Ｐ" stands clear of "ＬＵＮＡＴＩＣ" and of the difficulty menu's frame, inside its row.
TEST_F(StageSelect, ThePerfectMarkFitsTheDifficultyMenu) {
    for (int32_t d = 0; d < 4; d++) stageRecords.marks[0][d] = 2;
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
    RecordTextDraws(true);
    Frame();
    std::vector<DrawnText> texts = TakeTextDraws();
    RecordTextDraws(false);
    const int32_t innerRight = 26 + 262 - 3;
    int32_t marks = 0;
    for (int32_t d = 0; d < 4; d++) {
        const Button* button = FindButton(difficultyButtons, d);
        ASSERT_NE(button, nullptr);
        InkBox label, mark;
        for (const DrawnText& drawn : texts) {
            if (drawn.text == button->labels[0]) label = InkOf(drawn);
            if (drawn.text == "済Ｐ" && drawn.y >= button->y1 && drawn.y < button->y2) mark = InkOf(drawn);
        }
        ASSERT_GE(mark.right, 0) << d;
        marks++;
        EXPECT_GE(mark.left - label.right, 4) << d;
        EXPECT_GE(innerRight - mark.right, 4) << d;
        EXPECT_GE(mark.top, button->y1) << d;
        EXPECT_LT(mark.bottom, button->y2) << d;
    }
    EXPECT_EQ(marks, 4);
}

TEST_F(StageSelect, XGoesBackFromTheDifficultyMenuWithTheStageFocused) {
    for (int32_t i = 0; i < 5; i++) Tap(KEY_DOWN);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
    Tap(KEY_DOWN);
    Tap(KEY_X);
    EXPECT_EQ(selectState, SELECT_STAGES);
    Frame();
    EXPECT_EQ(selectedId, 5);
    EXPECT_EQ(previewStage, 5);
    EXPECT_TRUE(ScreenShowsPicture(Screen(), 47));
}

TEST_F(StageSelect, ZAtOnceInTheDifficultyMenuChoosesTheFirstDifficulty) {
    for (int32_t i = 0; i < 6; i++) Tap(KEY_DOWN);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
    // No frame of the difficulty menu has drawn its marker yet.
    Tap(KEY_Z);
    EXPECT_EQ(stageIndex, 6);
    EXPECT_EQ(difficulty, 0);
}

TEST_F(StageSelect, XReturnsToTheTitleEvenWithZInTheSameFrame) {
    Tap(KEY_DOWN);
    KeyDown(KEY_X);
    KeyDown(KEY_Z);
    Frame();
    KeyUp(KEY_X);
    KeyUp(KEY_Z);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(scenePicture, -1);
    EXPECT_TRUE(FramesUntil([] { return titleState == TITLE_MENU; }));
    EXPECT_EQ(selectState, SELECT_DONE);
}

TEST_F(StageSelect, APlayStartsWithTheClockAndRetriesReset) {
    int32_t stage = FirstStageWithLines();
    if (stage < 0) GTEST_SKIP() << "the courses have no lines yet";
    StageTimer.store(500.0);
    clockPaused.store(1);
    stagePlay.retries = 0;
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, 3));
    EXPECT_EQ(stageIndex, stage);
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(stagePlay.retries, 3);
    // The clock is set to 0 and waits for the first key.
    EXPECT_EQ(clockPaused.load(), 1);
    EXPECT_EQ(StageTimer.load(), 0.0);
    EXPECT_EQ(stagePlay.lineCount, CourseLines(stage));
    EXPECT_EQ(soundBank.currentMusic, 2);
    EXPECT_TRUE(HoldsPicture(scenePicture, stagePictureBase[stage]));
}

TEST_F(StageSelect, BackFromAPlayTheFocusRestsOnTheStageJustPlayed) {
    int32_t stage = -1;
    for (int32_t s = STAGE_COUNT - 1; s >= 0 && stage < 0; s--)
        if (CourseLines(s) > 0 && courseTable[s][0].reading != nullptr) stage = s;
    if (stage < 0) GTEST_SKIP() << "the courses have no lines yet";
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, 0));
    Frames(3);
    Tap(KEY_SPACE);
    Tap(KEY_RIGHT);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(selectedId, stage);
    EXPECT_EQ(previewStage, stage);
    EXPECT_EQ(soundBank.currentMusic, 1);
    Frame();
    EXPECT_TRUE(ScreenShowsPicture(Screen(), stagePictureBase[stage]));
    Tap(KEY_Z);             // the stage chosen next is the one with the focus
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
    EXPECT_EQ(stageIndex, stage);
}

}  // namespace
