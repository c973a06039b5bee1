// Drawing on the back buffer, read back as pixels: the buffer outlives presents, boxes end
// before x2/y2, blending and the colour key apply to every kind of drawing, pictures decode
// from every PNG flavour, tiles are cut row by row, and dead handles do nothing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "harness/platform_fixture.h"
#include "harness/test_media.h"
#include "platform/draw.h"
#include "platform/picture_decode.h"
#include "platform/resource_lookup.h"
#include "platform/png_decode.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "platform/window.h"

namespace {

const uint32_t KEY = 0xD300D3;

int Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }

// Alpha blending truncates on the way: each channel may come out up to two below the exact
// value (two only at the faintest alphas).
void ExpectBlend(uint32_t actual, uint32_t source, uint32_t destination, int alpha) {
    for (int shift : {16, 8, 0}) {
        double exact = (Channel(source, shift) * alpha + Channel(destination, shift) * (255 - alpha)) / 255.0;
        EXPECT_NEAR(Channel(actual, shift), exact, 2.0) << "channel at bit " << shift << " of "
                                                          << std::hex << actual;
    }
}

// A picture with a red left half, a key-coloured right half and one blue pixel at (0, 0).
int32_t LoadTestPicture(int id = 500) {
    std::vector<uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = x < 4 ? 0xFF0000 : KEY;
    pixels[0] = 0x0000FF;
    std::vector<uint8_t> png = EncodePng(8, 4, pixels);
    RegisterTestResource("CG", id, png.data(), png.size());
    return LoadImageResource(id, "CG");
}

using DrawTest = PlatformTest;

TEST_F(DrawTest, BackBufferKeepsItsContentAcrossPresents) {
    FillBox(100, 100, 200, 150, MakeColour(10, 200, 30), 1);
    for (int i = 0; i < 3; ++i) PresentFrame();
    EXPECT_EQ(ReadBackPixel(100, 100), 0x0AC81Eu);
    EXPECT_EQ(ReadBackPixel(199, 149), 0x0AC81Eu);
    EXPECT_EQ(ReadBackPixel(200, 150), 0u);
}

TEST_F(DrawTest, BoxesStopBeforeTheirFarEdgesAndOutlinesLeaveTheInside) {
    FillBox(10, 20, 13, 22, 0xFFFFFF, 1);
    EXPECT_EQ(ReadBackPixel(10, 20), 0xFFFFFFu);
    EXPECT_EQ(ReadBackPixel(12, 21), 0xFFFFFFu);
    EXPECT_EQ(ReadBackPixel(13, 21), 0u);
    EXPECT_EQ(ReadBackPixel(12, 22), 0u);
    FillBox(50, 50, 60, 60, 0x00FF00, 0);
    EXPECT_EQ(ReadBackPixel(50, 50), 0x00FF00u);
    EXPECT_EQ(ReadBackPixel(59, 59), 0x00FF00u);
    EXPECT_EQ(ReadBackPixel(55, 55), 0u);
    FillBox(80, 80, 80, 90, 0xFFFFFF, 1);   // empty: nothing at all
    EXPECT_EQ(ReadBackPixel(80, 80), 0u);
}

TEST_F(DrawTest, ClearScreenBlacksOutTheWholeBuffer) {
    FillBox(0, 0, 1024, 768, 0x123456, 1);
    ClearScreen();
    EXPECT_EQ(ReadBackPixel(0, 0), 0u);
    EXPECT_EQ(ReadBackPixel(1023, 767), 0u);
}

TEST_F(DrawTest, AlphaBlendAppliesToBoxesPixelsAndTriangles) {
    const uint32_t ground = 0x204060, ink = 0xF0C080;
    struct Case { int alpha; } cases[] = {{0}, {1}, {64}, {128}, {228}, {254}, {255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        SetBlend(BLEND_NONE, 0);
        FillBox(0, 0, 300, 100, ground, 1);
        SetBlend(BLEND_ALPHA, c.alpha);
        FillBox(0, 0, 10, 10, ink, 1);
        PlotPixel(20, 5, ink);
        FillTriangle(40, 0, 40, 30, 62, 15, ink, 1);
        SetBlend(BLEND_NONE, 0);
        ExpectBlend(ReadBackPixel(5, 5), ink, ground, c.alpha);
        ExpectBlend(ReadBackPixel(20, 5), ink, ground, c.alpha);
        ExpectBlend(ReadBackPixel(41, 15), ink, ground, c.alpha);
        EXPECT_EQ(ReadBackPixel(21, 5), ground);
    }
}

// Panels and fades: large boxes, some reaching past the surface's edges, blended over
// every pixel they cover and none beyond, whatever colours came before them.
TEST_F(DrawTest, LargeBlendedBoxesCoverExactlyTheirAreaAtEveryAlpha) {
    const uint32_t ground = 0x204060;
    struct Box { int x1, y1, x2, y2; uint32_t ink; };
    const Box boxes[] = {{100, 50, 400, 149, 0xF0C080}, {-20, 700, 90, 800, 0x0000FF},
                         {900, -5, 1100, 40, 0x00FF00}, {0, 0, 1024, 768, 0x000000}};
    for (int alpha : {1, 100, 128, 200, 254}) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " box at " << b.x1 << "," << b.y1);
            SetBlend(BLEND_NONE, 0);
            FillBox(0, 0, 1024, 768, ground, 1);
            SetBlend(BLEND_ALPHA, alpha);
            FillBox(b.x1, b.y1, b.x2, b.y2, b.ink, 1);
            SetBlend(BLEND_NONE, 0);
            int left = std::max(b.x1, 0), top = std::max(b.y1, 0);
            int right = std::min(b.x2, 1024) - 1, bottom = std::min(b.y2, 768) - 1;
            for (int x : {left, (left + right) / 2, right})
                for (int y : {top, top + 31, top + 32, (top + bottom) / 2, bottom})
                    ExpectBlend(ReadBackPixel(x, y), b.ink, ground, alpha);
            if (left > 0) {
                EXPECT_EQ(ReadBackPixel(left - 1, top), ground);
            }
            if (top > 0) {
                EXPECT_EQ(ReadBackPixel(left, top - 1), ground);
            }
            if (right < 1023) {
                EXPECT_EQ(ReadBackPixel(right + 1, bottom), ground);
            }
            if (bottom < 767) {
                EXPECT_EQ(ReadBackPixel(right, bottom + 1), ground);
            }
        }
    }
}

TEST_F(DrawTest, FocusMarkerTriangleCoversPixelCentresInside) {
    // The menus' marker: (x, y), (x, y + 30), (x + 22, y + 15).
    FillTriangle(100, 200, 100, 230, 122, 215, 0xFFFFFF, 1);
    EXPECT_EQ(ReadBackPixel(100, 200), 0xFFFFFFu);
    EXPECT_EQ(ReadBackPixel(100, 229), 0xFFFFFFu);
    EXPECT_EQ(ReadBackPixel(100, 230), 0u);
    EXPECT_EQ(ReadBackPixel(99, 215), 0u);
    EXPECT_EQ(ReadBackPixel(120, 214), 0xFFFFFFu);   // the tip's centre row reaches x 121.27
    EXPECT_EQ(ReadBackPixel(121, 214), 0u);
    EXPECT_EQ(ReadBackPixel(110, 201), 0u);
    // Rows grow to the middle and shrink again.
    int widthAtTop = 0, widthAtMiddle = 0;
    for (int x = 100; x < 130; ++x) {
        widthAtTop += ReadBackPixel(x, 202) != 0;
        widthAtMiddle += ReadBackPixel(x, 214) != 0;
    }
    EXPECT_LT(widthAtTop, widthAtMiddle);
    EXPECT_EQ(widthAtMiddle, 21);
}

TEST_F(DrawTest, ColourKeySkipsKeyPixelsOnlyWhenTransparent) {
    int32_t picture = LoadTestPicture();
    ASSERT_GE(picture, 0);
    FillBox(0, 0, 100, 100, 0x00FF00, 1);
    BlitImage(10, 10, picture, 1);
    EXPECT_EQ(ReadBackPixel(10, 10), 0x0000FFu);
    EXPECT_EQ(ReadBackPixel(11, 10), 0xFF0000u);
    EXPECT_EQ(ReadBackPixel(14, 10), 0x00FF00u);   // key: the green shows through
    EXPECT_EQ(ReadBackPixel(17, 13), 0x00FF00u);
    BlitImage(30, 30, picture, 0);
    EXPECT_EQ(ReadBackPixel(34, 30), KEY);            // opaque: the key colour is drawn
    EXPECT_EQ(ReadBackPixel(31, 30), 0xFF0000u);
}

// Decodings go to two staging buffers and are uploaded into images made once; the colour
// key is the one set when the picture is uploaded.
TEST_F(DrawTest, PicturesDecodeIntoStagingBuffersAndUploadIntoImagesMadeOnce) {
    std::vector<uint32_t> pixels(8 * 4);
    for (int i = 0; i < 32; ++i) pixels[i] = i % 8 < 4 ? 0xFF0000 : KEY;
    std::vector<uint8_t> png = EncodePng(8, 4, pixels);
    for (int id : {510, 511, 512}) RegisterTestResource("CG", id, png.data(), png.size());
    SetColourKey(0, 0, 0);
    HoldPictureDecodes(true);
    ASSERT_TRUE(StartDecoding(0, LookUpResource("CG", 510)));
    ASSERT_TRUE(StartDecoding(1, LookUpResource("CG", 511)));
    EXPECT_FALSE(StartDecoding(1, LookUpResource("CG", 512)));        // that buffer is taken
    EXPECT_FALSE(StartDecoding(STAGING_BUFFERS, LookUpResource("CG", 512)));
    EXPECT_EQ(StagingState(0), STAGING_QUEUED);
    EXPECT_EQ(StagingPixels(0), nullptr);
    EXPECT_EQ(FinishDecoding(0), STAGING_DECODED);    // decoded here: the worker is held
    EmptyStaging(1);
    EXPECT_EQ(StagingState(1), STAGING_FREE);         // thrown away before it began
    HoldPictureDecodes(false);
    SetColourKey(211, 0, 211);
    int32_t solid = CreateImage(8, 4, 0);
    int32_t keyed = CreateImage(8, 4, 1);
    EXPECT_FALSE(UploadPicture(StagingPixels(0), CreateImage(4, 4, 0)));    // another size
    ASSERT_TRUE(UploadPicture(StagingPixels(0), solid));
    ASSERT_TRUE(UploadPicture(StagingPixels(0), keyed));
    EmptyStaging(0);
    for (int32_t buffer = 0; buffer < STAGING_BUFFERS; buffer++) EXPECT_EQ(StagingState(buffer), STAGING_FREE);
    EXPECT_EQ(StagingPixels(0), nullptr);
    EXPECT_FALSE(UploadPicture(StagingPixels(0), solid));        // the picture is gone
    EXPECT_FALSE(StartDecoding(0, LookUpResource("CG", 599)));                   // no such resource
    EXPECT_EQ(StagingState(0), STAGING_FREE);
    FillBox(0, 0, 100, 100, 0x00FF00, 1);
    BlitImage(10, 10, keyed, 1);
    EXPECT_EQ(ReadBackPixel(11, 10), 0xFF0000u);
    EXPECT_EQ(ReadBackPixel(14, 10), 0x00FF00u);   // key: the green shows through
    BlitImage(30, 30, solid, 1);
    EXPECT_EQ(ReadBackPixel(34, 30), KEY);          // no alpha: drawn as decoded
}

TEST_F(DrawTest, BlendAppliesToPicturesWithAndWithoutTheKey) {
    int32_t picture = LoadTestPicture();
    ASSERT_GE(picture, 0);
    FillBox(0, 0, 100, 100, 0x00FF00, 1);
    SetBlend(BLEND_ALPHA, 128);
    BlitImage(10, 10, picture, 1);
    BlitImage(30, 30, picture, 0);
    SetBlend(BLEND_NONE, 0);
    ExpectBlend(ReadBackPixel(11, 10), 0xFF0000, 0x00FF00, 128);
    EXPECT_EQ(ReadBackPixel(14, 10), 0x00FF00u);
    ExpectBlend(ReadBackPixel(34, 30), KEY, 0x00FF00, 128);
}

TEST_F(DrawTest, PicturesDecodeFromEveryPngFlavour) {
    std::vector<uint32_t> rgb = {0x102030, 0xFFFFFF, 0x000000, 0x7F8081};
    std::vector<uint8_t> plain = EncodePng(2, 2, rgb);
    std::vector<uint32_t> withAlpha = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF7F8081};
    std::vector<uint8_t> alpha = EncodePng(2, 2, withAlpha, true);
    std::vector<uint8_t> palette = EncodePalettePng(2, 2, rgb, {0, 1, 2, 3});
    struct Case { const char* name; const std::vector<uint8_t>* png; } cases[] = {
        {"rgb", &plain}, {"rgba", &alpha}, {"palette", &palette}};
    int id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterTestResource("CG", id, c.png->data(), c.png->size());
        int32_t picture = LoadImageResource(id++, "CG");
        ASSERT_GE(picture, 0);
        BlitImage(0, 0, picture, 0);
        EXPECT_EQ(ReadBackPixel(0, 0), 0x102030u);
        EXPECT_EQ(ReadBackPixel(1, 0), 0xFFFFFFu);
        EXPECT_EQ(ReadBackPixel(0, 1), 0x000000u);
        EXPECT_EQ(ReadBackPixel(1, 1), 0x7F8081u);
        ReleaseHandle(picture);
    }
}

// A decoding of only a picture's first rows keeps exactly those, interlaced or not.
TEST_F(DrawTest, APictureDecodedInPartKeepsItsFirstRows) {
    std::vector<uint32_t> pixels(16 * 12);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010305);
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        std::vector<uint8_t> png = EncodePng(16, 12, pixels, false, interlaced);
        for (int rows : {0, 5, 12, 40}) {
            SCOPED_TRACE(rows);
            DecodedPicture picture;
            ASSERT_TRUE(DecodePng(png.data(), png.size(), &picture, rows));
            int kept = rows > 0 && rows < 12 ? rows : 12;
            EXPECT_EQ(picture.width, 16);
            ASSERT_EQ(picture.height, kept);
            ASSERT_EQ(picture.pixels.size(), size_t(16 * kept));
            EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), pixels.begin()));
        }
    }
}

TEST_F(DrawTest, BrokenOrMissingPicturesGiveMinusOne) {
    std::vector<uint8_t> png = EncodePng(4, 4, std::vector<uint32_t>(16, 0xFFFFFF));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    const char junk[] = "not a picture at all";
    RegisterTestResource("CG", 700, truncated.data(), truncated.size());
    RegisterTestResource("CG", 701, junk, sizeof junk);
    EXPECT_EQ(LoadImageResource(700, "CG"), -1);
    EXPECT_EQ(LoadImageResource(701, "CG"), -1);
    EXPECT_EQ(LoadImageResource(99999, "CG"), -1);
    EXPECT_EQ(LoadImageResource(500, "NOPE"), -1);
    EXPECT_EQ(LoadedImageCount(), 0);
}

// Full-screen pictures let go leave their memory to the next ones: each must still show
// its own pixels, solid and keyed, whatever the one before it held or was drawn with.
TEST_F(DrawTest, EachFullScreenPictureShowsItsOwnPixelsAfterOthersWent) {
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::vector<uint32_t> pixels(1024 * 768, colours[i]);
        // Every other picture has a key-coloured corner, so solid twins come and go too.
        if (i % 2 == 0)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) pixels[y * 1024 + x] = KEY;
        std::vector<uint8_t> png = EncodePng(1024, 768, pixels);
        RegisterTestResource("CG", 710 + i, png.data(), png.size());
        int32_t picture = LoadImageResource(710 + i, "CG");
        ASSERT_GE(picture, 0);
        FillBox(0, 0, 1024, 768, 0x102030, 1);
        BlitImage(0, 0, picture, 1);
        EXPECT_EQ(ReadBackPixel(512, 384), colours[i]);
        EXPECT_EQ(ReadBackPixel(5, 5), i % 2 == 0 ? 0x102030u : colours[i]);
        BlitImage(0, 0, picture, 0);
        EXPECT_EQ(ReadBackPixel(5, 5), i % 2 == 0 ? KEY : colours[i]);
        EXPECT_EQ(ReadBackPixel(1023, 767), colours[i]);
        ReleaseHandle(picture);
    }
    EXPECT_EQ(LoadedImageCount(), 0);
}

TEST_F(DrawTest, TileSheetIsCutRowByRow) {
    // A 4 x 2 sheet of 2 x 2 tiles, each tile filled with its own number.
    std::vector<uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = 0x010101u * (10 + (y / 2) * 4 + x / 2);
    std::vector<uint8_t> png = EncodePng(8, 4, pixels);
    RegisterTestResource("PNG", 50, png.data(), png.size());
    int32_t tiles[8];
    ASSERT_EQ(LoadTileSheetResource(50, "PNG", 8, 4, 2, 2, 2, tiles), 0);
    EXPECT_EQ(LoadedImageCount(), 8);
    for (int i = 0; i < 8; ++i) {
        BlitImage(i * 10, 0, tiles[i], 1);
        EXPECT_EQ(ReadBackPixel(i * 10 + 1, 1), 0x010101u * (10 + i)) << "tile " << i;
        EXPECT_EQ(ReadBackPixel(i * 10 + 2, 0), 0u) << "tile " << i << " is 2 wide";
    }
    // Tiles share their sheet: releasing some leaves the others drawable.
    for (int i = 0; i < 7; ++i) ReleaseHandle(tiles[i]);
    ClearScreen();
    BlitImage(0, 0, tiles[7], 1);
    EXPECT_EQ(ReadBackPixel(0, 0), 0x010101u * 17);
    int32_t tooMany[9];
    EXPECT_EQ(LoadTileSheetResource(50, "PNG", 9, 4, 2, 2, 2, tooMany), -1);
    EXPECT_EQ(tooMany[0], -1);
}

TEST_F(DrawTest, CaptureCopiesTheBufferAsDrawnSoFar) {
    FillBox(0, 0, 1024, 768, 0x336699, 1);
    FillBox(500, 400, 501, 401, 0xFFFFFF, 1);
    int32_t copy = CreateOffscreen(1024, 768, 0);
    ASSERT_GE(copy, 0);
    CaptureScreen(0, 0, 1024, 768, copy);
    ClearScreen();
    SetBlend(BLEND_ALPHA, 255);
    BlitImage(0, 0, copy, 1);   // a copy without alpha is solid even when drawn transparent
    SetBlend(BLEND_NONE, 0);
    EXPECT_EQ(ReadBackPixel(0, 0), 0x336699u);
    EXPECT_EQ(ReadBackPixel(500, 400), 0xFFFFFFu);
    EXPECT_EQ(ReadBackPixel(1023, 767), 0x336699u);
    ClearScreen();
    BlitImage(0, 0, copy, 1);   // and without any blending
    EXPECT_EQ(ReadBackPixel(0, 0), 0x336699u);
    EXPECT_EQ(ReadBackPixel(500, 400), 0xFFFFFFu);
    ClearScreen();
    SetBlend(BLEND_ALPHA, 128); // but the blend's own alpha still counts
    BlitImage(0, 0, copy, 1);
    SetBlend(BLEND_NONE, 0);
    ExpectBlend(ReadBackPixel(10, 10), 0x336699, 0, 128);
    // A half-transparent black box over the capture, as the fade draws it.
    BlitImage(0, 0, copy, 0);
    SetBlend(BLEND_ALPHA, 128);
    FillBox(0, 0, 1024, 768, 0, 1);
    SetBlend(BLEND_NONE, 0);
    ExpectBlend(ReadBackPixel(10, 10), 0, 0x336699, 128);
}

TEST_F(DrawTest, DeadHandlesDrawAndReleaseNothing) {
    int32_t picture = LoadTestPicture();
    ASSERT_GE(picture, 0);
    ReleaseHandle(picture);
    int32_t other = LoadTestPicture(501);   // may reuse the freed slot
    ASSERT_GE(other, 0);
    EXPECT_NE(other, picture);
    const int32_t dead[] = {-1, picture, 0, 12345, 0x7fffffff, other + 1};
    for (int32_t handle : dead) {
        SCOPED_TRACE(handle);
        BlitImage(0, 0, handle, 0);
        CaptureScreen(0, 0, 10, 10, handle);
        ReleaseHandle(handle);
        EXPECT_EQ(ReadBackPixel(0, 0), 0u);
        EXPECT_EQ(LoadedImageCount(), 1);
    }
    BlitImage(0, 0, other, 0);
    EXPECT_EQ(ReadBackPixel(0, 0), 0x0000FFu);
    ReleaseAllImages();
    EXPECT_EQ(LoadedImageCount(), 0);
    ClearScreen();
    BlitImage(0, 0, other, 0);
    EXPECT_EQ(ReadBackPixel(0, 0), 0u);
}

TEST_F(DrawTest, MakeColourPacksRedGreenBlue) {
    EXPECT_EQ(MakeColour(255, 0, 0), 0xFF0000u);
    EXPECT_EQ(MakeColour(0, 128, 0), 0x008000u);
    EXPECT_EQ(MakeColour(128, 128, 255), 0x8080FFu);
}

}  // namespace
