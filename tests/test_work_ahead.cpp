// Work done ahead: what the warmer renders and decodes, for whom, and in which frames.
#include <gtest/gtest.h>
#include "data/stage_texts.h"
#include "harness/harness.h"
#include "scene_support.h"
#include "platform/input.h"
#include "platform/picture_decode.h"
#include "platform/test_hooks.h"
#include "platform/text.h"
#include "services/picture_pool.h"
#include "services/work_ahead.h"
#include "typing/stage_select.h"
#include "widgets/title.h"

namespace {

enum { TITLE_PICTURE = 1 };

// The opening's hold draws nothing after its first frame: the labels of every menu the
// title leads to are rendered in it, so the menus' first frames render none. The kana
// map's are the stage select's to warm, not the opening's.
TEST(WorkAhead, TheOpeningsHoldWarmsTheLabelsOfEveryMenuAfterIt) {
    HarnessOptions options;
    options.skipOpening = false;
    ASSERT_EQ(StartGame(options), 0);
    while (titleState != TITLE_MENU) ASSERT_TRUE(Frame());
    for (int32_t owner : {AHEAD_TITLE, AHEAD_CONFIRM, AHEAD_STAGE_SELECT, AHEAD_SETTINGS, AHEAD_GALLERY,
                          AHEAD_SCENE_PLAYER})
        EXPECT_EQ(LabelsLeftToWarm(owner), 0) << owner;
    EXPECT_GT(LabelsLeftToWarm(AHEAD_KANA_MAP), 0);
    // While the stage menu stands, the map it leads to gets its labels.
    Tap(KEY_Z);
    while (selectState != SELECT_STAGES) ASSERT_TRUE(Frame());
    while (LabelsLeftToWarm(AHEAD_KANA_MAP) > 0) ASSERT_TRUE(Frame());
}

// From the stage menu, its labels warmed, the focus moved to stage 2 with the worker held:
// the frame that shows the new preview decodes it itself.
void MoveToStageTwoWithTheWorkerHeld() {
    StartGame();
    Tap(KEY_Z);
    while (selectState != SELECT_STAGES) ASSERT_TRUE(Frame());
    while (LabelsLeftToWarm(AHEAD_STAGE_SELECT) > 0) ASSERT_TRUE(Frame());
    HoldPictureDecodes(true);
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);                  // the focus moves as the key goes down, the preview after
    ASSERT_EQ(previewStage, 2);
}

// That frame, the heaviest of the stage menu, renders nothing ahead: the first row of
// stage 3, beside the new focus, is not rendered yet.
TEST(WorkAhead, AFrameThatDecodesAPictureRendersNothingAhead) {
    MoveToStageTwoWithTheWorkerHeld();
    HoldPictureDecodes(false);
    EXPECT_EQ(WarmText(stageInfo[3].rows[0]), 1);   // rendered only by this call
}

// The frame after it has time to spare and renders the rows beside the focus, nearest first.
TEST(WorkAhead, TheFrameAfterThePreviewsRendersTheRowsBesideTheFocus) {
    MoveToStageTwoWithTheWorkerHeld();
    ASSERT_TRUE(Frame());
    HoldPictureDecodes(false);
    EXPECT_EQ(WarmText(stageInfo[3].rows[0]), 0);   // already there
}

// A scene's pages want both staging buffers: while one plays, no backdrop is decoded
// ahead, and the title's is asked for again once the gallery is back.
TEST(WorkAhead, NoBackdropIsDecodedAheadDuringAScene) {
    HarnessOptions options = WithUnlocked({0});
    OpenGallery(options);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(PictureDecoding(PICTURE_BACKDROP, TITLE_PICTURE) == 1 ||
                PictureReady(PICTURE_BACKDROP, TITLE_PICTURE) == 1);
    PlayEvent(0);
    EXPECT_EQ(PictureDecoding(PICTURE_BACKDROP, TITLE_PICTURE), 0);
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, TITLE_PICTURE), 0);
    Tap(KEY_A);
    while (titleState != GALLERY_MENU) ASSERT_TRUE(Frame());
    FinishBackgroundWork();
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, TITLE_PICTURE), 1);
}

}  // namespace
