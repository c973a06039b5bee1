// A frame that repeats the one before is neither drawn nor presented again, and nothing
// else changes: frames that build on what the buffer holds, pictures whose pixels changed,
// a read-back or capture in the middle of a frame, and a frame that differs only at its
// end all come out exactly as drawn in full.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "harness/platform_fixture.h"
#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/test_hooks.h"
#include "platform/text.h"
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

// A canvas, and two covered frames drawn with it and presented: the next frame has one to
// be matched against.
int32_t PresentTwoCoveredFrames() {
    int32_t canvas = CreateOffscreen(64, 64, 0);
    for (int i = 0; i < 2; ++i) {
        DrawCoveredFrame(canvas, 250);
        PresentFrame();
    }
    return canvas;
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
// Text is rendered once and tinted as drawn, so a frame that differs only in a string's
// colour draws the same texture with other arguments.
TEST_F(FrameSkipTest, AStringInAnotherColourIsPresented) {
    SelectFont("ＭＳ ゴシック");
    int32_t canvas = PresentTwoCoveredFrames();
    DrawCoveredFrame(canvas, 250);
    PutText(600, 600, "色", 0xFFFFFF, 0);
    PresentFrame();
    std::vector<uint32_t> white = Screen();
    int32_t presented = PresentedFrameCount();
    DrawCoveredFrame(canvas, 250);
    PutText(600, 600, "色", 0xFF0000, 0);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    std::vector<uint32_t> red = Screen();
    int changed = 0;
    for (size_t i = 0; i < red.size(); ++i)
        if (red[i] != white[i]) {
            changed++;
            EXPECT_EQ(white[i] & 0xffffff, 0xFFFFFFu);
            EXPECT_EQ(red[i] & 0xffffff, 0xFF0000u);
        }
    EXPECT_GT(changed, 20);
}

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

// Between two covered frames, frames that draw nothing leave the buffer as the first left
// it: the second is matched against the first, not drawn and sent whole.
TEST_F(FrameSkipTest, FramesDrawingNothingKeepTheLastFrameToMatch) {
    int32_t canvas = PresentTwoCoveredFrames();
    std::vector<uint32_t> first = Screen();
    int32_t presented = PresentedFrameCount();
    PresentFrame();
    PresentFrame();
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented);
    EXPECT_EQ(Screen(), first);
    PresentFrame();
    DrawCoveredFrame(canvas, 200);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    EXPECT_EQ(ReadBackPixel(150, 150) & 0xff, (40 + 200) / 2);
    int32_t x, y, width, height;
    LastSentWindowArea(&x, &y, &width, &height);
    if (std::string(RendererName()) == "software") {
        EXPECT_LT(width * height, 1024 * 768 / 4);
    }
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
    int32_t canvas = PresentTwoCoveredFrames();
    std::vector<uint32_t> first = Screen();
    int32_t presented = PresentedFrameCount();
    LoseRenderTargetsForTest();
    EXPECT_EQ(PumpEvents(), 0);
    DrawCoveredFrame(canvas, 250);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    EXPECT_EQ(Screen(), first);
}

// New pixels in one picture change only the frames that copy it, and only where they do.
TEST_F(FrameSkipTest, NewPixelsInOnePictureSendOnlyWhereItIsDrawn) {
    int32_t drawn = CreateOffscreen(64, 64, 0), other = CreateOffscreen(64, 64, 0), unused = CreateOffscreen(8, 8, 0);
    auto frame = [&] {
        FillBox(0, 0, 1024, 768, Grey(40), 1);
        BlitImage(500, 300, drawn, 0);
        BlitImage(100, 100, other, 0);
    };
    for (int i = 0; i < 2; ++i) {
        frame();
        PresentFrame();
    }
    std::vector<uint32_t> red(64 * 64, 0xffff0000u);
    ASSERT_TRUE(UpdateImagePixels(other, red.data(), 64, 64));
    frame();
    PresentFrame();
    int32_t x, y, width, height;
    LastSentWindowArea(&x, &y, &width, &height);
    if (std::string(RendererName()) == "software") {     // an accelerated one is sent all
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 100);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 64);
    }
    EXPECT_EQ(ReadBackPixel(120, 120), 0xff0000u);
    // A picture no frame copies: nothing to draw or send again.
    int32_t presented = PresentedFrameCount();
    std::vector<uint32_t> blue(8 * 8, 0xff0000ffu);
    ASSERT_TRUE(UpdateImagePixels(unused, blue.data(), 8, 8));
    frame();
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented);
}

// Pixels changing in the middle of a frame: a picture none of the skipped operations copies
// leaves them skipped, and the frame still repeats the last one; a picture one of them
// copies has them drawn first, so they show it as it was when they were given.
TEST_F(FrameSkipTest, NewPixelsMidFrameDrawTheSkippedOperationsOnlyWhenTheyCopyThem) {
    int32_t drawn = CreateOffscreen(64, 64, 0), unused = CreateOffscreen(8, 8, 0);
    std::vector<uint32_t> red(64 * 64, 0xffff0000u), green(64 * 64, 0xff00ff00u), blue(8 * 8, 0xff0000ffu);
    ASSERT_TRUE(UpdateImagePixels(drawn, red.data(), 64, 64));
    auto frame = [&](int32_t changed, const std::vector<uint32_t>& pixels, int size) {
        FillBox(0, 0, 1024, 768, Grey(40), 1);
        BlitImage(500, 300, drawn, 0);
        if (changed >= 0) {
            ASSERT_TRUE(UpdateImagePixels(changed, pixels.data(), size, size));
        }
        BlitImage(100, 100, drawn, 0);
    };
    for (int i = 0; i < 2; ++i) {
        frame(-1, red, 0);
        PresentFrame();
    }
    int32_t presented = PresentedFrameCount();
    frame(unused, blue, 8);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented);
    frame(drawn, green, 64);
    PresentFrame();
    EXPECT_EQ(PresentedFrameCount(), presented + 1);
    EXPECT_EQ(ReadBackPixel(520, 320), 0xff0000u);
    EXPECT_EQ(ReadBackPixel(120, 120), 0x00ff00u);
}

// A frame whose picture has hard edges and fine detail, so that scaling blends very
// different pixels; step moves a box, a triangle and a pixel, and every other step adds a
// translucent panel (which shifts the operations after it).
void DrawSteppedFrame(int32_t canvas, int step) {
    FillBox(0, 0, 1024, 768, Grey(40), 1);
    BlitImage(300, 100, canvas, 0);
    FillBox(40 + 37 * step, 400, 90 + 37 * step, 441, MakeColour(250, 20 * step, 0), 1);
    if (step % 2 == 0) {
        SetBlend(BLEND_ALPHA, 100);
        FillBox(600, 500, 900, 700, Grey(255), 1);
        SetBlend(BLEND_NONE, 0);
    }
    FillTriangle(100, 600 - 5 * step, 180, 650, 60, 700, MakeColour(0, 200, 90), 1);
    PlotPixel(13 * step, 760, Grey(255));
}

struct WindowFrame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(2048 * 1536);
    int32_t width = 0, height = 0;
};

WindowFrame ReadWindow() {
    WindowFrame frame;
    EXPECT_TRUE(ReadWindowPixels(frame.pixels.data(), static_cast<int32_t>(frame.pixels.size()), &frame.width,
                                 &frame.height));
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    return frame;
}

int LargestChannelDifference(const WindowFrame& a, const WindowFrame& b) {
    int largest = a.pixels.size() == b.pixels.size() ? 0 : 256;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            int one = (a.pixels[i] >> shift) & 0xff, other = (b.pixels[i] >> shift) & 0xff;
            largest = std::max(largest, std::abs(one - other));
        }
    return largest;
}

// Only the part of a frame that changed is sent to the window, scaled where the window is
// larger. Whatever was sent in parts, the window shows what sending each frame whole shows;
// at scale 1 that is the back buffer itself, in its bars. At scales whose steps are not
// whole numbers the part's own scaling may round a blend differently, by a step or two.
TEST_F(FrameSkipTest, TheWindowShowsEachWholeFrameThoughOnlyItsChangeIsSent) {
    struct Case { double horizontal, vertical; int tolerance; } cases[] = {
        {1.0, 1.0, 0}, {1.5, 1.0, 0}, {1.25, 1.25, 4}, {1.40625, 1.5, 4}, {2.0, 2.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " x " << c.vertical);
        ResetPlatformForTests();
        SetWindowScale(c.horizontal, c.vertical);
        ASSERT_EQ(PlatformStart(), 0);
        // An accelerated renderer is always sent whole frames, into buffers not read here.
        if (std::string(RendererName()) != "software") GTEST_SKIP() << "sends whole frames";
        TargetBackBuffer();
        int32_t canvas = CreateOffscreen(64, 64, 0);
        std::vector<uint32_t> detail(64 * 64);
        for (int i = 0; i < 64 * 64; ++i) detail[i] = (i / 64 + i % 64) % 2 ? 0xffffffffu : 0xff0000ffu;
        ASSERT_TRUE(UpdateImagePixels(canvas, detail.data(), 64, 64));
        // Each step sent as it changed, then each step sent whole.
        std::vector<WindowFrame> sent, whole;
        int partial = 0;
        for (int step = 0; step < 12; ++step) {
            DrawSteppedFrame(canvas, step);
            PresentFrame();
            sent.push_back(ReadWindow());
            int32_t x, y, width, height;
            LastSentWindowArea(&x, &y, &width, &height);
            if (width * height < sent.back().width * sent.back().height / 2) partial++;
        }
        for (int step = 0; step < 12; ++step) {
            SendWholeNextFrame();
            DrawSteppedFrame(canvas, step);
            PresentFrame();
            whole.push_back(ReadWindow());
            ASSERT_LE(LargestChannelDifference(sent[step], whole[step]), c.tolerance) << "step " << step;
            if (c.horizontal == 1.0 && c.vertical == 1.0) {
                std::vector<uint32_t> drawn(1024 * 768);
                ReadBackBuffer(drawn.data());
                ASSERT_EQ(whole[step].pixels, drawn);
            }
        }
        EXPECT_GE(partial, 8);
    }
}

}  // namespace
