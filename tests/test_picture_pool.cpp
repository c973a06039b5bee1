// The picture pool: pictures arrive exactly as the ordinary loader gives them, ahead of
// need in the order wanted, into images made once; a picture needed before the worker got
// to it is decoded by the frame; failures settle instead of hanging.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "harness/platform_fixture.h"
#include "harness/test_media.h"
#include "platform/picture_decode.h"
#include "platform/test_hooks.h"
#include "services/picture_pool.h"

namespace {

// A picture of its own for each id: every pixel differs from its neighbours and from the
// other pictures. The colour key (211, 0, 211) appears in it too, which an opaque picture
// shows as it is.
std::vector<uint32_t> TestPixels(int32_t id, int width = 1024, int height = 768) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) pixels[size_t(y) * width + x] = uint32_t(id * 7919 + x * 3 + y * 1031) & 0xffffffu;
    pixels[5] = 0xd300d3u;
    return pixels;
}

void RegisterPicture(int32_t id, int width = 1024, int height = 768) {
    std::vector<uint8_t> png = EncodePng(width, height, TestPixels(id, width, height));
    RegisterTestResource("CG", id, png.data(), png.size());
}

// The picture drawn opaque at (0, 0) shows every pixel of it.
bool Draws(int32_t image, int32_t id, int width = 1024, int height = 768) {
    ClearDrawArea();
    BlitImage(0, 0, image, 0);
    std::vector<uint32_t> screen(1024 * 768);
    ReadBackBuffer(screen.data());
    std::vector<uint32_t> expected = TestPixels(id, width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (screen[size_t(y) * 1024 + x] != expected[size_t(y) * width + x]) return false;
    return true;
}

class PicturePoolTest : public PlatformTest {
protected:
    void BeforeStart() override {
        for (int32_t id = 300; id < 306; id++) RegisterPicture(id);
    }
    void SetUp() override {
        PlatformTest::SetUp();
        MakePicturePool();
        // A new pool decodes again the backdrop an earlier test in this process showed; each
        // test starts from a pool with nothing asked for.
        WantBackdrop(-1);
        EnsureTileSheet();
    }
    void TearDown() override {
        HoldPictureDecodes(false);
        ForgetPictures();
        WantBackdrop(-1);
        FinishBackgroundWork();
        PlatformTest::TearDown();
    }
    // Frames with time to spare: the worker finishes, and the frame takes its work in.
    void Settle() {
        for (int32_t frame = 0; frame <= POOL_PICTURES + 1; frame++) {
            FinishBackgroundWork();
            SettlePictures();
        }
    }
};

// A picture holder's image exists only while it holds a picture: none while the picture
// decodes, one made by the upload (never more than one upload a frame), and it goes when the
// picture is let go, unless a screen still has a handle on it.
TEST_F(PicturePoolTest, AHolderHasAnImageOnlyWhileItHoldsAPicture) {
    ForgetPictures();
    int32_t images = LoadedImageCount();
    const int32_t ids[] = {300, 301, 302};
    KeepPictures(ids, 3);
    EXPECT_EQ(LoadedImageCount(), images);
    for (int32_t frame = 0; frame < 4 * POOL_PICTURES && KeptPictureCount() < POOL_PICTURES; frame++) {
        int32_t before = LoadedImageCount();
        FinishBackgroundWork();
        SettlePictures();
        EXPECT_LE(LoadedImageCount(), before + 1) << "frame " << frame;
        EXPECT_EQ(LoadedImageCount(), images + KeptPictureCount()) << "frame " << frame;
    }
    EXPECT_EQ(KeptPictureCount(), POOL_PICTURES);
    for (int32_t id : ids) {
        int32_t handle = ShowPicture(id);
        EXPECT_TRUE(Draws(handle, id)) << id;
        ReleaseHandle(handle);
    }
    // 300 and 301 are no longer wanted: the one 303 takes the place of goes at once.
    const int32_t next[] = {302, 303};
    KeepPictures(next, 2);
    EXPECT_EQ(LoadedImageCount(), images + 2);
    Settle();
    EXPECT_EQ(PictureReady(303), 1);
    EXPECT_EQ(LoadedImageCount(), images + 3);
    int32_t shown = ShowPicture(303);
    ForgetPictures();
    EXPECT_EQ(KeptPictureCount(), 0);
    EXPECT_EQ(LoadedImageCount(), images + 1);      // the screen's handle alone
    EXPECT_TRUE(Draws(shown, 303));
    ReleaseHandle(shown);
    EXPECT_EQ(LoadedImageCount(), images);
}

// The fade's capture is held only between FadeCaptureImage and LetFadeCapture, and while it
// is, the pictures after the first wait: the capture and a whole pool are never in memory
// at once. Once it goes, the rest are decoded ahead as before.
TEST_F(PicturePoolTest, WhileTheFadesCaptureIsHeldOnlyTheFirstPictureIsDecodedAhead) {
    int32_t images = LoadedImageCount();
    int32_t offscreens = OffscreensMade();
    int32_t fade = FadeCaptureImage();
    ASSERT_GE(fade, 0);
    EXPECT_EQ(OffscreensMade(), offscreens + 1);
    const int32_t ids[] = {300, 301, 302};
    KeepPictures(ids, 3);
    Settle();
    EXPECT_EQ(PictureReady(300), 1);
    EXPECT_EQ(PictureReady(301), 0);
    EXPECT_EQ(PictureReady(302), 0);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
    ReleaseHandle(fade);
    LetFadeCapture();
    EXPECT_EQ(LoadedImageCount(), images + 1);      // 300's image alone: the capture went
    Settle();
    for (int32_t id : ids) EXPECT_EQ(PictureReady(id), 1) << id;
    // A picture shown meanwhile is not held back: it is decoded in the frame as ever.
    fade = FadeCaptureImage();
    const int32_t later[] = {303, 304};
    KeepPictures(later, 2);
    int32_t shown = ShowPicture(304);
    EXPECT_TRUE(Draws(shown, 304));
    ReleaseHandle(shown);
    ReleaseHandle(fade);
    LetFadeCapture();
    EXPECT_EQ(OffscreensMade(), offscreens + 2);
}

TEST_F(PicturePoolTest, AShownPictureDrawsThroughAHandleOfItsOwnAndNoImageIsMade) {
    int32_t images = LoadedImageCount();
    int32_t handle = ShowPicture(300);   // nothing wanted ahead: decoded at once
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(Draws(handle, 300));
    EXPECT_EQ(PictureReady(300), 1);     // and kept for the next page
    int32_t again = ShowPicture(300);
    EXPECT_NE(again, handle);
    ReleaseHandle(handle);
    EXPECT_TRUE(Draws(again, 300));      // releasing one handle leaves the picture
    int32_t other = ShowPicture(301);
    EXPECT_TRUE(Draws(other, 301));
    EXPECT_EQ(KeptPictureCount(), 2);
    EXPECT_EQ(LoadedImageCount(), images + 4);   // the two holders' images and a handle on each
    ReleaseHandle(again);
    ReleaseHandle(other);
}

// A frame that puts a new picture up is drawn and sent whole: a decoding finished meanwhile
// is taken in by the frame after it. Showing the same picture again holds nothing back.
TEST_F(PicturePoolTest, AFrameThatPutsUpANewPictureLeavesTheTakingInToTheNext) {
    const int32_t two[] = {300, 301};
    KeepPictures(two, 2);
    Settle();
    const int32_t three[] = {300, 301, 302};
    KeepPictures(three, 3);
    FinishBackgroundWork();
    int32_t shown = ShowPicture(301);
    SettlePictures();
    EXPECT_EQ(PictureReady(302), 0);
    SettlePictures();
    EXPECT_EQ(PictureReady(302), 1);
    ReleaseHandle(shown);

    const int32_t next[] = {301, 303};
    KeepPictures(next, 2);
    FinishBackgroundWork();
    shown = ShowPicture(301);
    SettlePictures();
    EXPECT_EQ(PictureReady(303), 1);
    ReleaseHandle(shown);
}

TEST_F(PicturePoolTest, PicturesAreDecodedAheadInTheOrderWantedAndTheFirstThreeKept) {
    const int32_t wanted[] = {302, 300, 303, 304, 305};
    // The set-up decodes the tile sheet on this thread even when the worker has begun it;
    // the worker's copy keeps its staging buffer until the worker is done, which on a busy
    // machine can be after the set-up.
    FinishBackgroundWork();
    HoldPictureDecodes(true);
    KeepPictures(wanted, 5);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS - 1);  // one at a time, the most wanted first
    HoldPictureDecodes(false);
    Settle();
    EXPECT_EQ(KeptPictureCount(), POOL_PICTURES);
    for (int32_t id : {302, 300, 303}) EXPECT_EQ(PictureReady(id), 1) << id;
    EXPECT_EQ(PictureReady(304), 0);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
    int32_t handle = ShowPicture(303);
    EXPECT_TRUE(Draws(handle, 303));
    ReleaseHandle(handle);
}

// The wanted list moves on (the next page turned to): the picture no longer wanted makes
// room, but never the one shown, which stays on screen until another replaces it.
TEST_F(PicturePoolTest, ThePictureShownKeepsItsImageWhileTheOthersMove) {
    int32_t shown = ShowPicture(300);
    const int32_t first[] = {301, 302, 303};
    KeepPictures(first, 3);
    Settle();
    EXPECT_EQ(PictureReady(300), 1);
    EXPECT_EQ(PictureReady(301), 1);
    EXPECT_EQ(PictureReady(302), 1);
    EXPECT_EQ(PictureReady(303), 0);     // no image free: 300 is on screen
    EXPECT_TRUE(Draws(shown, 300));
    const int32_t next[] = {303, 304, 301};
    KeepPictures(next, 3);
    Settle();
    EXPECT_EQ(PictureReady(303), 1);
    EXPECT_EQ(PictureReady(302), 0);
    EXPECT_TRUE(Draws(shown, 300));
    ReleaseHandle(shown);
}

// A machine too busy to give the worker any time: whatever the frame shows, it decodes
// itself, and what it asks for ahead waits without holding anything up.
TEST_F(PicturePoolTest, WithTheWorkerStarvedTheFrameDecodesWhatItShows) {
    HoldPictureDecodes(true);
    const int32_t wanted[] = {300, 301, 302};
    KeepPictures(wanted, 3);
    SettlePictures();
    EXPECT_EQ(PictureReady(300), 0);
    for (int32_t id : {301, 302, 300, 303}) {
        SCOPED_TRACE(id);
        int32_t handle = ShowPicture(id);
        EXPECT_TRUE(Draws(handle, id));
        ReleaseHandle(handle);
    }
    int32_t backdrop = ShowBackdrop(304);
    EXPECT_TRUE(Draws(backdrop, 304));
    ReleaseHandle(backdrop);
}

// The backdrop decoded ahead waits in its staging buffer while another backdrop shows; a
// picture needed now takes that buffer if it must, and the backdrop is decoded again later.
TEST_F(PicturePoolTest, ABackdropAheadWaitsUntilShownAndGivesWayToAPictureNeededNow) {
    int32_t title = ShowBackdrop(300);
    WantBackdrop(301);
    FinishBackgroundWork();
    EXPECT_EQ(BackdropReady(301), 1);
    EXPECT_TRUE(Draws(title, 300));      // not uploaded over the backdrop on screen
    HoldPictureDecodes(true);
    const int32_t wanted[] = {302, 303};
    KeepPictures(wanted, 2);
    EXPECT_EQ(FreeStagingBuffers(), 0);
    int32_t shown = ShowPicture(304);    // both buffers taken: the least wanted gives way
    EXPECT_TRUE(Draws(shown, 304));
    HoldPictureDecodes(false);
    Settle();
    int32_t gallery = ShowBackdrop(301);
    EXPECT_TRUE(Draws(gallery, 301));
    EXPECT_TRUE(Draws(title, 301));      // one image: every handle on it shows the new one
    for (int32_t handle : {title, shown, gallery}) ReleaseHandle(handle);
}

TEST_F(PicturePoolTest, MissingAndOddPicturesStillFollowTheLoader) {
    EXPECT_EQ(ShowPicture(999), -1);
    EXPECT_EQ(PictureReady(999), 1);      // known to fail: nothing waits for it
    EXPECT_EQ(ShowPicture(999), -1);
    const int32_t wanted[] = {998};
    KeepPictures(wanted, 1);
    Settle();
    EXPECT_EQ(PictureReady(998), 1);
    RegisterPicture(310, 64, 48);         // not the pool's size: an image of its own
    int32_t small = ShowPicture(310);
    ASSERT_GE(small, 0);
    EXPECT_TRUE(Draws(small, 310, 64, 48));
    ReleaseHandle(small);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
}

}  // namespace
