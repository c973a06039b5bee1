// The picture pool: pictures arrive exactly as the ordinary loader gives them, ahead of
// need in the order wanted, into images made once; a picture needed before the worker got
// to it is decoded by the frame; failures settle instead of hanging.
#include <gtest/gtest.h>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "harness/platform_fixture.h"
#include "harness/test_media.h"
#include "platform/picture_decode.h"
#include "platform/test_hooks.h"
#include "services/picture_pool.h"

namespace {

// A picture of its own for each number: every pixel differs from its neighbours and from the
// other pictures. The colour key (211, 0, 211) appears in it too, which an opaque picture
// shows as it is.
std::vector<uint32_t> TestPixels(int32_t id, int width = 1024, int height = 768) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) pixels[size_t(y) * width + x] = uint32_t(id * 7919 + x * 3 + y * 1031) & 0xffffffu;
    pixels[5] = 0xd300d3u;
    return pixels;
}

// Picture n is the loader's "CG" 111 + n.
void RegisterPicture(int32_t number, int width = 1024, int height = 768) {
    std::vector<uint8_t> png = EncodePng(width, height, TestPixels(number, width, height));
    RegisterTestResource("CG", 111 + number, png.data(), png.size());
}

// The picture drawn opaque at (0, 0) shows every pixel of it.
bool Draws(int32_t image, int32_t number, int width = 1024, int height = 768) {
    ClearDrawArea();
    BlitImage(0, 0, image, 0);
    std::vector<uint32_t> screen(1024 * 768);
    ReadBackBuffer(screen.data());
    std::vector<uint32_t> expected = TestPixels(number, width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (screen[size_t(y) * 1024 + x] != expected[size_t(y) * width + x]) return false;
    return true;
}

class PicturePoolTest : public PlatformTest {
protected:
    void BeforeStart() override {
        for (int32_t number = 300; number < 306; number++) RegisterPicture(number);
    }
    void SetUp() override {
        PlatformTest::SetUp();
        MakePicturePool();
        // A new pool decodes again the backdrop an earlier test in this process showed; each
        // test starts from a pool with nothing asked for.
        KeepPictures(PICTURE_BACKDROP, nullptr, 0);
        EnsureTileSheet();
    }
    void TearDown() override {
        HoldPictureDecodes(false);
        ForgetPictures();
        KeepPictures(PICTURE_BACKDROP, nullptr, 0);
        FinishBackgroundWork();
        PlatformTest::TearDown();
    }
    static void Keep(std::initializer_list<int32_t> numbers) {
        KeepPictures(PICTURE_SCENE, numbers.begin(), int32_t(numbers.size()));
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
    Keep({300, 301, 302});
    EXPECT_EQ(LoadedImageCount(), images);
    for (int32_t frame = 0; frame < 4 * POOL_PICTURES && KeptPictureCount() < POOL_PICTURES; frame++) {
        int32_t before = LoadedImageCount();
        FinishBackgroundWork();
        SettlePictures();
        EXPECT_LE(LoadedImageCount(), before + 1) << "frame " << frame;
        EXPECT_EQ(LoadedImageCount(), images + KeptPictureCount()) << "frame " << frame;
    }
    EXPECT_EQ(KeptPictureCount(), POOL_PICTURES);
    for (int32_t number : {300, 301, 302}) {
        ShowPicture(PICTURE_SCENE, number);
        EXPECT_TRUE(Draws(scenePicture, number)) << number;
    }
    DropPicture(PICTURE_SCENE);
    // 300 and 301 are no longer wanted: the one 303 takes the place of goes at once.
    Keep({302, 303});
    EXPECT_EQ(LoadedImageCount(), images + 2);
    Settle();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 303), 1);
    EXPECT_EQ(LoadedImageCount(), images + 3);
    ShowPicture(PICTURE_SCENE, 303);
    int32_t screensOwn = ShareImage(scenePicture);
    ForgetPictures();
    EXPECT_EQ(scenePicture, -1);
    EXPECT_EQ(KeptPictureCount(), 0);
    EXPECT_EQ(LoadedImageCount(), images + 1);      // the screen's own handle alone
    EXPECT_TRUE(Draws(screensOwn, 303));
    ReleaseHandle(screensOwn);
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
    Keep({300, 301, 302});
    Settle();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 300), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 301), 0);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 302), 0);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
    ReleaseHandle(fade);
    LetFadeCapture();
    EXPECT_EQ(LoadedImageCount(), images + 1);      // 300's image alone: the capture went
    Settle();
    for (int32_t number : {300, 301, 302}) EXPECT_EQ(PictureReady(PICTURE_SCENE, number), 1) << number;
    // A picture shown meanwhile is not held back: it is decoded in the frame as ever.
    fade = FadeCaptureImage();
    Keep({303, 304});
    ShowPicture(PICTURE_SCENE, 304);
    EXPECT_TRUE(Draws(scenePicture, 304));
    ReleaseHandle(fade);
    LetFadeCapture();
    EXPECT_EQ(OffscreensMade(), offscreens + 2);
}

// Showing replaces the picture in scenePicture and releases the handle it held; showing the
// same picture again decodes nothing and makes no image.
TEST_F(PicturePoolTest, AShownPictureDrawsThroughTheSceneHandleAndShowingAgainMakesNothing) {
    int32_t images = LoadedImageCount();
    ShowPicture(PICTURE_SCENE, 300);     // nothing wanted ahead: decoded at once
    ASSERT_GE(scenePicture, 0);
    EXPECT_TRUE(Draws(scenePicture, 300));
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 300), 1);     // and kept for the next page
    ShowPicture(PICTURE_SCENE, 300);
    EXPECT_TRUE(Draws(scenePicture, 300));
    EXPECT_EQ(LoadedImageCount(), images + 2);   // the holder's image and the handle on it
    ShowPicture(PICTURE_SCENE, 301);
    EXPECT_TRUE(Draws(scenePicture, 301));
    EXPECT_EQ(KeptPictureCount(), 2);
    EXPECT_EQ(LoadedImageCount(), images + 3);   // the two holders' images and the handle
    DropPicture(PICTURE_SCENE);
    EXPECT_EQ(scenePicture, -1);
    EXPECT_EQ(LoadedImageCount(), images + 2);
}

// A frame that puts a new picture up is drawn and sent whole: a decoding finished meanwhile
// is taken in by the frame after it. Showing the same picture again holds nothing back.
TEST_F(PicturePoolTest, AFrameThatPutsUpANewPictureLeavesTheTakingInToTheNext) {
    Keep({300, 301});
    Settle();
    Keep({300, 301, 302});
    FinishBackgroundWork();
    ShowPicture(PICTURE_SCENE, 301);
    SettlePictures();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 302), 0);
    SettlePictures();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 302), 1);

    Keep({301, 303});
    FinishBackgroundWork();
    ShowPicture(PICTURE_SCENE, 301);
    SettlePictures();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 303), 1);
}

TEST_F(PicturePoolTest, PicturesAreDecodedAheadInTheOrderWantedAndTheFirstThreeKept) {
    // The set-up decodes the tile sheet on this thread even when the worker has begun it;
    // the worker's copy keeps its staging buffer until the worker is done, which on a busy
    // machine can be after the set-up.
    FinishBackgroundWork();
    HoldPictureDecodes(true);
    Keep({302, 300, 303, 304, 305});
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS - 1);  // one at a time, the most wanted first
    HoldPictureDecodes(false);
    Settle();
    EXPECT_EQ(KeptPictureCount(), POOL_PICTURES);
    for (int32_t number : {302, 300, 303}) EXPECT_EQ(PictureReady(PICTURE_SCENE, number), 1) << number;
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 304), 0);
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
    ShowPicture(PICTURE_SCENE, 303);
    EXPECT_TRUE(Draws(scenePicture, 303));
}

// The wanted list moves on (the next page turned to): the picture no longer wanted makes
// room, but never the one shown, which stays on screen until another replaces it.
TEST_F(PicturePoolTest, ThePictureShownKeepsItsImageWhileTheOthersMove) {
    ShowPicture(PICTURE_SCENE, 300);
    Keep({301, 302, 303});
    Settle();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 300), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 301), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 302), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 303), 0);     // no image free: 300 is on screen
    EXPECT_TRUE(Draws(scenePicture, 300));
    Keep({303, 304, 301});
    Settle();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 303), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 302), 0);
    EXPECT_TRUE(Draws(scenePicture, 300));
}

// A machine too busy to give the worker any time: whatever the frame shows, it decodes
// itself, and what it asks for ahead waits without holding anything up.
TEST_F(PicturePoolTest, WithTheWorkerStarvedTheFrameDecodesWhatItShows) {
    HoldPictureDecodes(true);
    Keep({300, 301, 302});
    SettlePictures();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 300), 0);
    EXPECT_EQ(PictureDecoding(PICTURE_SCENE, 300), 1);
    for (int32_t number : {301, 302, 300, 303}) {
        SCOPED_TRACE(number);
        ShowPicture(PICTURE_SCENE, number);
        EXPECT_TRUE(Draws(scenePicture, number));
    }
    ShowPicture(PICTURE_BACKDROP, 304);
    EXPECT_TRUE(Draws(backdropPicture, 304));
    DropPicture(PICTURE_BACKDROP);
}

// The backdrop decoded ahead waits in its staging buffer while another backdrop shows; a
// picture needed now takes that buffer if it must, and the backdrop is decoded again later.
TEST_F(PicturePoolTest, ABackdropAheadWaitsUntilShownAndGivesWayToAPictureNeededNow) {
    ShowPicture(PICTURE_BACKDROP, 300);
    int32_t title = ShareImage(backdropPicture);
    const int32_t gallery = 301;
    KeepPictures(PICTURE_BACKDROP, &gallery, 1);
    EXPECT_EQ(PictureDecoding(PICTURE_BACKDROP, gallery), 1);
    FinishBackgroundWork();
    EXPECT_EQ(PictureReady(PICTURE_BACKDROP, gallery), 1);
    EXPECT_EQ(PictureDecoding(PICTURE_BACKDROP, gallery), 0);
    EXPECT_TRUE(Draws(backdropPicture, 300));      // not uploaded over the backdrop on screen
    HoldPictureDecodes(true);
    Keep({302, 303});
    EXPECT_EQ(FreeStagingBuffers(), 0);
    ShowPicture(PICTURE_SCENE, 304);    // both buffers taken: the least wanted gives way
    EXPECT_TRUE(Draws(scenePicture, 304));
    HoldPictureDecodes(false);
    Settle();
    ShowPicture(PICTURE_BACKDROP, gallery);
    EXPECT_TRUE(Draws(backdropPicture, gallery));
    EXPECT_TRUE(Draws(title, gallery));      // one image: every handle on it shows the new one
    ReleaseHandle(title);
    DropPicture(PICTURE_BACKDROP);
}

TEST_F(PicturePoolTest, MissingAndOddPicturesStillFollowTheLoader) {
    ShowPicture(PICTURE_SCENE, 999);
    EXPECT_EQ(scenePicture, -1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 999), 1);      // known to fail: nothing waits for it
    ShowPicture(PICTURE_SCENE, 999);
    EXPECT_EQ(scenePicture, -1);
    Keep({998});
    Settle();
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 998), 1);
    RegisterPicture(310, 64, 48);         // not the pool's size: an image of its own
    ShowPicture(PICTURE_SCENE, 310);
    ASSERT_GE(scenePicture, 0);
    EXPECT_TRUE(Draws(scenePicture, 310, 64, 48));
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS);
}

}  // namespace
