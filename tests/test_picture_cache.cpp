// Pictures decoded in the background and the scene player's cache of them: the pixels
// arrive exactly as the ordinary loader gives them, failures settle instead of hanging,
// the cache keeps only what it is told to keep, and a shown picture draws through the
// canvas with a handle of its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <cstdint>
#include <thread>
#include <vector>
#include "harness/platform_fixture.h"
#include "harness/test_media.h"
#include "platform/picture_jobs.h"
#include "platform/test_hooks.h"
#include "platform/thread_priority.h"
#include "platform/win32.h"
#include "shell/picture_cache.h"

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

// The background thread needs real time; ten seconds is far more than any picture takes.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); i++) Sleep(5);
    return condition();
}

// Decoding runs only on a core the game, the window system and every ordinary program
// leave idle: a decoding thread on the game's core never holds it up to a tick.
TEST(ThreadPriority, BackgroundWorkTakesOnlyIdleTime) {
    int policy = -1;
    std::thread background([&policy] {
        LowerThisThreadsPriority();
        policy = sched_getscheduler(0);
    });
    background.join();
    EXPECT_EQ(policy, SCHED_IDLE);
}

class PictureJobTest : public PlatformTest {
protected:
    void TearDown() override {
        ReleaseAllPictures();
        PlatformTest::TearDown();
    }
};

TEST_F(PictureJobTest, APictureArrivesAsTheLoaderGivesIt) {
    RegisterPicture(200);
    int32_t picture = BeginPictureDecode(200, "CG");
    ASSERT_GE(picture, 0);
    EXPECT_EQ(HeldPictureCount(), 1);
    EXPECT_TRUE(Eventually([&] { return PictureDecodeState(picture) != 0; }));
    EXPECT_EQ(PictureDecodeState(picture), 1);
    EXPECT_EQ(CompletePictureDecode(picture), 1);
    int32_t canvas = CreateOffscreen(1024, 768, 0);
    ASSERT_TRUE(CopyPictureToImage(picture, canvas));
    EXPECT_TRUE(Draws(canvas, 200));
    int32_t loaded = LoadImageResource(200, "CG");
    EXPECT_TRUE(Draws(loaded, 200));   // the same as the ordinary loader
    ReleasePicture(picture);
    EXPECT_EQ(HeldPictureCount(), 0);
    EXPECT_EQ(PictureDecodeState(picture), -1);
    EXPECT_FALSE(CopyPictureToImage(picture, canvas));
}

TEST_F(PictureJobTest, WaitingForAPictureGivesItWhole) {
    RegisterPicture(201);
    int32_t picture = BeginPictureDecode(201, "CG");
    ASSERT_GE(picture, 0);
    EXPECT_EQ(CompletePictureDecode(picture), 1);   // however far the thread had got
    int32_t canvas = CreateOffscreen(1024, 768, 0);
    ASSERT_TRUE(CopyPictureToImage(picture, canvas));
    EXPECT_TRUE(Draws(canvas, 201));
}

TEST_F(PictureJobTest, FailuresSettleAndNothingIsCopied) {
    std::vector<uint8_t> png = EncodePng(64, 64, TestPixels(1, 64, 64));
    std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
    RegisterTestResource("CG", 202, cut.data(), cut.size());
    const char junk[] = "definitely not a picture";
    RegisterTestResource("CG", 203, junk, sizeof junk);
    EXPECT_EQ(BeginPictureDecode(999, "CG"), -1);   // no such resource
    int32_t canvas = CreateOffscreen(1024, 768, 0);
    for (int32_t id : {202, 203}) {
        int32_t picture = BeginPictureDecode(id, "CG");
        ASSERT_GE(picture, 0) << id;
        EXPECT_EQ(CompletePictureDecode(picture), -1) << id;
        EXPECT_EQ(PictureDecodeState(picture), -1) << id;
        EXPECT_FALSE(CopyPictureToImage(picture, canvas)) << id;
    }
    EXPECT_EQ(PictureDecodeState(-1), -1);
    EXPECT_EQ(CompletePictureDecode(12345), -1);
}

TEST_F(PictureJobTest, OnlyAnImageOfTheSameSizeTakesThePicture) {
    RegisterPicture(204, 64, 48);
    int32_t picture = BeginPictureDecode(204, "CG");
    ASSERT_EQ(CompletePictureDecode(picture), 1);
    int32_t large = CreateOffscreen(1024, 768, 0);
    int32_t fitting = CreateOffscreen(64, 48, 0);
    EXPECT_FALSE(CopyPictureToImage(picture, large));
    EXPECT_TRUE(CopyPictureToImage(picture, fitting));
    EXPECT_TRUE(Draws(fitting, 204, 64, 48));
    EXPECT_FALSE(CopyPictureToImage(picture, -1));
}

// A picture released while its thread still runs leaves the thread to finish alone, and
// its number is never mistaken for the next picture in the same slot.
TEST_F(PictureJobTest, ReleasingWhileDecodingIsHarmless) {
    RegisterPicture(205);
    RegisterPicture(206);
    int32_t first = BeginPictureDecode(205, "CG");
    ReleasePicture(first);
    int32_t second = BeginPictureDecode(206, "CG");
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(PictureDecodeState(first), -1);
    EXPECT_EQ(CompletePictureDecode(second), 1);
    EXPECT_EQ(HeldPictureCount(), 1);
}

class PictureCacheTest : public PictureJobTest {
protected:
    void BeforeStart() override {
        for (int32_t id = 300; id < 306; id++) RegisterPicture(id);
    }
    void TearDown() override {
        ForgetPictures();
        PictureJobTest::TearDown();
    }
    // Frames' worth of PreparePictures until the picture is decoded.
    bool Prepared(int32_t id) {
        return Eventually([&] {
            PreparePictures();
            return PictureReady(id) == 1;
        });
    }
};

TEST_F(PictureCacheTest, ShowingAPictureDrawsItThroughAHandleOfItsOwn) {
    int32_t handle = ShowPicture(300);   // nothing prepared: decoded at once
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(Draws(handle, 300));
    EXPECT_EQ(PictureReady(300), 1);     // and kept for the next page
    int32_t again = ShowPicture(300);
    EXPECT_NE(again, handle);
    ReleaseHandle(handle);
    EXPECT_TRUE(Draws(again, 300));      // releasing one handle leaves the picture
    int32_t other = ShowPicture(301);
    EXPECT_TRUE(Draws(other, 301));
    ReleaseHandle(again);
    ReleaseHandle(other);
}

TEST_F(PictureCacheTest, PicturesAreDecodedAheadInTheOrderWanted) {
    const int32_t wanted[] = {302, 300};
    KeepPictures(wanted, 2);
    EXPECT_EQ(PictureReady(302), 0);
    ASSERT_TRUE(Prepared(302));
    // One decodes at a time, the most wanted first.
    EXPECT_LE(HeldPictureCount(), 2);
    ASSERT_TRUE(Prepared(300));
    EXPECT_EQ(KeptPictureCount(), 2);
    int32_t images = LoadedImageCount();
    int32_t handle = ShowPicture(300);
    EXPECT_TRUE(Draws(handle, 300));
    EXPECT_EQ(LoadedImageCount(), images + 1);   // a handle on the canvas, no new picture
    ReleaseHandle(handle);
}

TEST_F(PictureCacheTest, PicturesNoLongerWantedAreReleased) {
    const int32_t first[] = {300, 301};
    KeepPictures(first, 2);
    ASSERT_TRUE(Prepared(301));
    const int32_t second[] = {301, 303};
    KeepPictures(second, 2);
    EXPECT_EQ(PictureReady(300), 0);
    EXPECT_EQ(PictureReady(301), 1);
    ASSERT_TRUE(Prepared(303));
    EXPECT_EQ(KeptPictureCount(), 2);
    EXPECT_EQ(HeldPictureCount(), 2);
    ForgetPictures();
    EXPECT_EQ(KeptPictureCount(), 0);
    EXPECT_EQ(HeldPictureCount(), 0);
}

// Two pictures decode side by side only where asked, and never past the byte budget; one
// at a time otherwise.
TEST_F(PictureCacheTest, TwoDecodeSideBySideOnlyWhenAsked) {
    const int32_t wanted[] = {300, 301, 302};
    KeepPictures(wanted, 3);
    HoldPictureDecodes(true);
    for (int i = 0; i < 2 && RunningPictureDecodes() == 0; i++) PreparePictures();   // the canvas first, if new
    PreparePictures();
    int32_t alone = RunningPictureDecodes();
    PreparePictures(2);
    PreparePictures(2);
    int32_t sideBySide = RunningPictureDecodes();
    PreparePictures(3);         // the third does not fit beside them
    int32_t withinBudget = RunningPictureDecodes();
    HoldPictureDecodes(false);
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(sideBySide, 2);
    EXPECT_EQ(withinBudget, 2);
    ASSERT_TRUE(Prepared(300));
    ASSERT_TRUE(Prepared(301));
    EXPECT_EQ(PictureReady(302), 0);
}

// Three full-screen pictures wanted, room for two: the least wanted waits, and makes room
// when the order changes and it is wanted before another decoded one.
TEST_F(PictureCacheTest, DecodedPicturesStayWithinTheByteBudget) {
    ASSERT_LT(2 * DecodedPictureBytes(300, "CG"), PICTURE_CACHE_BYTES);
    ASSERT_GT(3 * DecodedPictureBytes(300, "CG"), PICTURE_CACHE_BYTES);
    const int32_t wanted[] = {300, 301, 302};
    KeepPictures(wanted, 3);
    ASSERT_TRUE(Prepared(301));
    for (int i = 0; i < 20; i++) {
        PreparePictures();
        Sleep(5);
    }
    EXPECT_EQ(PictureReady(302), 0);
    EXPECT_EQ(KeptPictureCount(), 2);
    EXPECT_EQ(HeldPictureCount(), 2);
    const int32_t reordered[] = {302, 301, 300};
    KeepPictures(reordered, 3);
    ASSERT_TRUE(Prepared(302));
    EXPECT_EQ(PictureReady(300), 0);       // back to waiting, behind every other
    EXPECT_EQ(KeptPictureCount(), 2);
    int32_t handle = ShowPicture(300);     // wanted now: decoded at once all the same
    EXPECT_TRUE(Draws(handle, 300));
    ReleaseHandle(handle);
    // ... and the budget holds again at once: the picture on the canvas needs no copy.
    EXPECT_EQ(KeptPictureCount(), 2);
    EXPECT_EQ(HeldPictureCount(), 2);
    EXPECT_EQ(DecodedPictureBytes(999, "CG"), 0);
}

// The page shown is on the canvas: its decoded copy is the first to make room for a page
// ahead, and showing it again decodes nothing while the canvas still holds it.
TEST_F(PictureCacheTest, ThePictureOnTheCanvasMakesRoomFirstAndIsNotDecodedAgain) {
    const int32_t first[] = {300, 301};
    KeepPictures(first, 2);
    ASSERT_TRUE(Prepared(301));
    int32_t shown = ShowPicture(300);
    const int32_t turned[] = {300, 301, 302};
    KeepPictures(turned, 3);
    ASSERT_TRUE(Prepared(302));
    EXPECT_EQ(KeptPictureCount(), 2);      // 301 and 302
    EXPECT_EQ(PictureReady(300), 1);       // on the canvas
    for (int i = 0; i < 20; i++) {
        PreparePictures();
        Sleep(5);
    }
    EXPECT_EQ(HeldPictureCount(), 2);      // and not decoded again in the background
    int32_t again = ShowPicture(300);
    EXPECT_TRUE(Draws(again, 300));
    EXPECT_EQ(HeldPictureCount(), 2);
    ReleaseHandle(shown);
    ReleaseHandle(again);
    // Once another picture takes the canvas, the first is decoded again when wanted.
    int32_t other = ShowPicture(301);
    EXPECT_TRUE(Draws(other, 301));
    ReleaseHandle(other);
    EXPECT_EQ(PictureReady(300), 0);
    EXPECT_TRUE(Prepared(300));
}

TEST_F(PictureCacheTest, AtMostTheSlotsAreKept) {
    std::vector<int32_t> wanted;
    for (int32_t k = 0; k < PICTURE_CACHE_SLOTS + 6; k++) wanted.push_back(1000 + k);   // not there
    KeepPictures(wanted.data(), int32_t(wanted.size()));
    ASSERT_TRUE(Prepared(1000 + PICTURE_CACHE_SLOTS - 1));
    EXPECT_EQ(PictureReady(1000 + PICTURE_CACHE_SLOTS), 0);   // never taken in
    EXPECT_EQ(KeptPictureCount(), 0);                         // all failed: nothing held
    EXPECT_EQ(HeldPictureCount(), 0);
}

TEST_F(PictureCacheTest, MissingAndOddPicturesStillFollowTheLoader) {
    EXPECT_EQ(ShowPicture(999), -1);
    EXPECT_EQ(PictureReady(999), 1);      // known to fail: nothing waits for it
    EXPECT_EQ(ShowPicture(999), -1);
    RegisterPicture(310, 64, 48);         // not the canvas's size: an image of its own
    int32_t small = ShowPicture(310);
    ASSERT_GE(small, 0);
    EXPECT_TRUE(Draws(small, 310, 64, 48));
    ReleaseHandle(small);
}

// With the decoder full (every picture number taken) a decoding cannot start. That is
// not the picture's fault: the page that shows it tries again.
TEST_F(PictureCacheTest, APictureWhoseDecodingCouldNotStartIsTriedAgainWhenShown) {
    RegisterPicture(311, 8, 8);
    std::vector<int32_t> filling;
    for (int32_t picture; (picture = BeginPictureDecode(311, "CG")) >= 0;) filling.push_back(picture);
    // The cache starts nothing while another decoding still runs; these end quickly.
    ASSERT_TRUE(Eventually([] { return RunningPictureDecodes() == 0; }));
    const int32_t wanted[] = {301};
    KeepPictures(wanted, 1);
    PreparePictures();
    PreparePictures();
    EXPECT_EQ(PictureReady(301), 1);      // nothing waits for it
    EXPECT_EQ(KeptPictureCount(), 0);
    for (int32_t picture : filling) ReleasePicture(picture);
    int32_t handle = ShowPicture(301);
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(Draws(handle, 301));
    EXPECT_EQ(KeptPictureCount(), 1);
    ReleaseHandle(handle);
}

}  // namespace
