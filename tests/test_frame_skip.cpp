// A frame that repeats the one before is neither drawn nor presented again, and nothing
// else changes: frames that build on what the buffer holds, pictures whose pixels changed,
// a read-back or capture in the middle of a frame, and a frame that differs only at its
// end all come out exactly as drawn in full.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "harness/platform_fixture.h"
#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/test_hooks.h"
#include "platform/window.h"

namespace {

using FrameSkipTest = PlatformTest;

uint32_t Grey(int level) { return MakeColour(level, level, level); }

// A covered frame: a full-screen fill, a translucent box and a canvas copied in.
void DrawCoveredFrame(int32_t canvas, int boxLevel) {
    FillBox(0, 0, 1024, 768, Grey(40), 1);
    SetBlend(BLEND_ALPHA, 128);
    FillBox(100, 100, 300, 200, Grey(boxLevel), 1);
    SetBlend(BLEND_NONE, 0);
    BlitImage(500, 300, canvas, 0);
}

std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels(1024 * 768);
    ReadBackBuffer(pixels.data());
    return pixels;
}

TEST_F(FrameSkipTest, ARepeatedCoveredFrameIsNotPresentedAgainAndLooksTheSame) {
    int32_t canvas = CreateOffscreen(64, 64, 0);
    std::vector<uint32_t> red(64 * 64, 0xffff0000u);
    ASSERT_TRUE(UpdateImagePixels(canvas, red.data(), 64, 64));
    for (int i = 0; i < 2; ++i) {     // the first frame also holds the start's clearing
        DrawCoveredFrame(canvas, 250);
        PresentFrame();
    }
    std::vector<uint32_t> first = Screen();
    int32_t presented = PresentedFrameCount();
    for (int i = 0; i < 5; ++i) {
        DrawCoveredFrame(canvas, 250);
        PresentFrame();
    }
    EXPECT_EQ(PresentedFrameCount(), presented);
    EXPECT_EQ(Screen(), first);
    // One argument differs: drawn in full and presented.
    DrawCoveredFrame(canvas, 200);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    EXPECT_NE(Screen(), first);
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(Screen(), first);
    // The same operations over a picture whose pixels changed.
    std::vector<uint32_t> blue(64 * 64, 0xff0000ffu);
    ASSERT_TRUE(UpdateImagePixels(canvas, blue.data(), 64, 64));
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(ReadBackPixel(520, 320), 0x0000ffu);
    EXPECT_EQ(PresentedFrameCount(), presented + 3);
}

// Without a covering first operation a frame builds on the last one: a translucent box
// drawn again over itself darkens, so it is drawn every time.
TEST_F(FrameSkipTest, FramesThatBuildOnTheBufferAreAlwaysDrawn) {
    FillBox(0, 0, 1024, 768, Grey(255), 1);
    PresentFrame();
    std::vector<uint32_t> levels;
    for (int i = 0; i < 3; ++i) {
        SetBlend(BLEND_ALPHA, 128);
        FillBox(10, 10, 20, 20, Grey(0), 1);
        SetBlend(BLEND_NONE, 0);
        PresentFrame();
        levels.push_back(ReadBackPixel(15, 15) & 0xff);
    }
    EXPECT_GT(levels[0], levels[1]);
    EXPECT_GT(levels[1], levels[2]);
    // A frame drawing nothing leaves everything as it was and sends nothing.
    int32_t presented = PresentedFrameCount();
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented);
    EXPECT_EQ(ReadBackPixel(15, 15) & 0xff, levels[2]);
}

// Reading the buffer or capturing it in a frame that so far repeats the last one sees the
// frame as drawn so far, not the last frame's end; a frame that stops short of the last
// one's operations is drawn in full.
TEST_F(FrameSkipTest, ReadsAndCapturesMidFrameAndShorterFramesSeeThisFrame) {
    int32_t canvas = CreateOffscreen(64, 64, 0);
    int32_t capture = CreateOffscreen(1024, 768, 0);
    for (int i = 0; i < 2; ++i) {
        DrawCoveredFrame(canvas, 250);
        FillBox(0, 0, 10, 10, Grey(255), 1);
        PresentFrame();
    }
    FillBox(0, 0, 1024, 768, Grey(40), 1);
    EXPECT_EQ(ReadBackPixel(5, 5), Grey(40));
    EXPECT_EQ(ReadBackPixel(150, 150), Grey(40));
    PresentFrame();
    EXPECT_EQ(ReadBackPixel(150, 150), Grey(40));
    for (int i = 0; i < 2; ++i) {
        DrawCoveredFrame(canvas, 250);
        PresentFrame();
    }
    DrawCoveredFrame(canvas, 250);
    CaptureScreen(0, 0, 1024, 768, capture);
    FillBox(0, 0, 1024, 768, Grey(0), 1);
    BlitImage(0, 0, capture, 0);
    PresentFrame();
    std::vector<uint32_t> captured = Screen();
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(Screen(), captured);
}

// A driver that drops the render targets takes the back buffer's content with it: the
// next frame must be drawn and presented in full even when it repeats the one before.
TEST_F(FrameSkipTest, AFrameAfterTheTargetsWereLostIsDrawnWhole) {
    int32_t canvas = CreateOffscreen(64, 64, 0);
    for (int i = 0; i < 2; ++i) {
        DrawCoveredFrame(canvas, 250);
        PresentFrame();
    }
    std::vector<uint32_t> first = Screen();
    int32_t presented = PresentedFrameCount();
    LoseRenderTargetsForTest();
    EXPECT_EQ(PumpEvents(), 0);
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    EXPECT_EQ(Screen(), first);
}

}  // namespace
