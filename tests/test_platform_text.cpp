// Text: CP932 strings (with 0x5C second bytes) become the right characters, kana have one
// CP932 code each and read back, UTF-8 draws as CP932 does and beyond it, glyphs are
// 24 pixels for full width and 12 for half width, never anti-aliased, blended like any
// other drawing, cached within a bound, and a machine without a Japanese font draws nothing.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "harness/platform_fixture.h"
#include "platform/cp932.h"
#include "platform/text.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Cp932Conversion, TurnsCp932BytesIntoTheRightCharacters) {
    struct Case { const char* cp932; std::string utf8; } cases[] = {
        {"ソ表能", Utf8(u8"ソ表能")},                     // second byte 0x5C
        {"ＮＯＷ ＬＯＡＤＩＮＧ・・・・", Utf8(u8"ＮＯＷ ＬＯＡＤＩＮＧ・・・・")},
        {"ﾃｷｽﾄ有り", Utf8(u8"ﾃｷｽﾄ有り")},                // half-width katakana
        {"\\~", "\\~"},                                  // ASCII stays ASCII
        {"～", Utf8(u8"～")},                              // CP932's own mapping of 0x8160
        {"①", Utf8(u8"①")},                               // an NEC extension
        {"PUSH SPACE KEY!", "PUSH SPACE KEY!"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

TEST(Cp932Conversion, BrokenBytesBecomeQuestionMarksAndTheRestSurvives) {
    EXPECT_EQ(Cp932ToUtf8("A\x81"), "A?");                 // a lead byte cut off at the end
    EXPECT_EQ(Cp932ToUtf8("\xA0" "B"), "?B");               // no character at all
    EXPECT_EQ(Cp932ToUtf8("\x81\x20" "C"), "? C");          // a lead byte with a bad trail
    EXPECT_EQ(Cp932ToUtf8(nullptr), "");
}

// The matchers compare kana as code points and the screens draw them as CP932: each kana the
// game types has its one code, and the code reads back as the same kana.
TEST(KanaCodes, EachKanaHasItsCp932AndReadsBack) {
    for (char32_t kana = U'ぁ'; kana <= U'ん'; kana++) {
        int32_t code = Cp932FromKana(kana);
        EXPECT_EQ(code, 0x829F + static_cast<int32_t>(kana - U'ぁ')) << std::hex << uint32_t(kana);
        char bytes[3];
        ASSERT_EQ(Cp932Bytes(code, bytes), 2);
        EXPECT_EQ(KanaFromCp932(bytes), kana) << std::hex << uint32_t(kana);
    }
    struct Case { char32_t kana; int32_t code; char32_t readBack; } cases[] = {
        {U'ゔ', 0x8394, U'ゔ'},         // drawn as ヴ, read back as the hiragana
        {U'゛', 0x814A, 0}, {U'゜', 0x814B, 0}, {U'ー', 0x815B, 0},     // drawn, never matched
        {U'ゕ', 0, 0}, {U'カ', 0, 0}, {U'漢', 0, 0}, {U'A', 0, 0}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932FromKana(c.kana), c.code) << std::hex << uint32_t(c.kana);
        char bytes[3];
        Cp932Bytes(c.code, bytes);
        EXPECT_EQ(KanaFromCp932(bytes), c.readBack) << std::hex << uint32_t(c.kana);
    }
    // Katakana fold to hiragana, small ヵ ヶ among them; anything else is no kana.
    struct Read { const char* text; char32_t kana; } reads[] = {
        {"カ", U'か'}, {"ン", U'ん'}, {"ヵ", U'ゕ'}, {"ヶ", U'ゖ'}, {"ァ", U'ぁ'}, {"ミ", U'み'},
        {"ム", U'む'}, {"漢", 0}, {"Ａ", 0}, {"AB", 0}, {"A", 0}, {"\x82", 0}, {"", 0},
        {"\x82\xF2", 0}, {"\x83\x7F", 0},
    };
    for (const Read& r : reads) EXPECT_EQ(uint32_t(KanaFromCp932(r.text)), uint32_t(r.kana)) << r.text;
    EXPECT_EQ(KanaFromCp932(nullptr), 0u);
}

TEST(KanaCodes, KanaTextKeepsWholeCharactersWithinItsRoom) {
    const char32_t line[] = {U'か', U'A', U'な', U'ゔ', 0, U'い'};
    char text[16];
    EXPECT_EQ(KanaToCp932(line, 6, text, sizeof text), 6);
    EXPECT_STREQ(text, "かなヴ");      // what CP932 lacks is left out, a 0 ends the line
    EXPECT_EQ(KanaToCp932(line, 6, text, 6), 4);
    EXPECT_STREQ(text, "かな");         // no half character at the end
    EXPECT_EQ(KanaToCp932(line, 1, text, sizeof text), 2);
    EXPECT_STREQ(text, "か");
    EXPECT_EQ(KanaToCp932(line, 6, text, 2), 0);
    EXPECT_STREQ(text, "");
}

// The ink of a drawing: its bounding box, and whether every pixel is ink or ground.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool twoColours = true;
    bool Any() const { return right >= 0; }
};

Ink InkIn(int x0, int y0, int width, int height, uint32_t ground, uint32_t ink) {
    Ink found;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) {
            uint32_t pixel = ReadBackPixel(x, y);
            if (pixel == ground) continue;
            if (pixel != ink) found.twoColours = false;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x);
            found.bottom = std::max(found.bottom, y);
        }
    return found;
}

using TextTest = PlatformTest;

TEST_F(TextTest, GlyphsAreTwentyFourOrTwelvePixelsAndNeverBlended) {
    SelectFont("ＭＳ ゴシック");
    SetFontStyleNormal();
    SetFontPixelSize(24);
    struct Case { const char* text; int glyphWidth; int count; } cases[] = {
        {"表", 24, 1}, {"表表", 24, 2}, {"ソ", 24, 1}, {"Ａ", 24, 1},
        {"ｱ", 12, 1}, {"ｱｱｱ", 12, 3}, {"W", 12, 1}, {"WW", 12, 2}, {"ＡW", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FillBox(0, 0, 200, 60, 0x0000FF, 1);
        PutText(20, 10, c.text, 0xFF0000, 0);
        Ink ink = InkIn(0, 0, 200, 60, 0x0000FF, 0xFF0000);
        ASSERT_TRUE(ink.Any());
        EXPECT_TRUE(ink.twoColours) << "anti-aliased edge pixels";
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 10 + 23);
        EXPECT_GE(ink.left, 20);
        if (c.count == 0) continue;
        EXPECT_LT(ink.right, 20 + c.glyphWidth * c.count);
        if (c.count > 1) { EXPECT_GE(ink.right, 20 + c.glyphWidth * (c.count - 1)); }
    }
    // A full-width and a half-width character side by side end within 36 pixels.
    FillBox(0, 0, 200, 60, 0, 1);
    PutText(0, 0, "ＡW", 0xFFFFFF, 0);
    Ink mixed = InkIn(0, 0, 200, 60, 0, 0xFFFFFF);
    EXPECT_GE(mixed.right, 24);
    EXPECT_LT(mixed.right, 36);
}

TEST_F(TextTest, TheSameCharactersDrawTheSameWhateverTheColour) {
    SelectFont("ＭＳ ゴシック");
    PutText(0, 0, "表示", 0xFFFFFF, 0);
    PutText(0, 30, "表示", 0x00FF00, 0);
    int shared = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            bool white = ReadBackPixel(x, y) == 0xFFFFFF, green = ReadBackPixel(x, y + 30) == 0x00FF00;
            EXPECT_EQ(white, green) << x << "," << y;
            shared += white;
        }
    EXPECT_GT(shared, 40);
}

// The draw path is UTF-8 underneath: a UTF-8 string draws as its CP932 twin does, and a
// character beyond CP932 draws as well.
TEST_F(TextTest, Utf8TextDrawsLikeItsCp932TwinAndBeyondCp932) {
    SelectFont("ＭＳ ゴシック");
    PutText(0, 0, "表示ア", 0xFFFFFF, 0);
    PutTextUtf8(0, 30, Utf8(u8"表示ア").c_str(), 0xFFFFFF, 0);
    int shared = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 72; ++x) {
            EXPECT_EQ(ReadBackPixel(x, y), ReadBackPixel(x, y + 30)) << x << "," << y;
            shared += ReadBackPixel(x, y) == 0xFFFFFF;
        }
    EXPECT_GT(shared, 40);
    FillBox(0, 60, 100, 30, 0, 1);
    PutTextUtf8(0, 60, Utf8(u8"é€").c_str(), 0xFFFFFF, 0);
    Ink beyond = InkIn(0, 60, 100, 30, 0, 0xFFFFFF);
    EXPECT_TRUE(beyond.Any());
    EXPECT_TRUE(beyond.twoColours);
}

TEST_F(TextTest, BlendAppliesToText) {
    SelectFont("ＭＳ ゴシック");
    SetBlend(BLEND_ALPHA, 128);
    PutText(0, 0, "■", 0xFFFFFF, 0);
    SetBlend(BLEND_NONE, 0);
    Ink half = InkIn(0, 0, 30, 30, 0, 0x7F7F7F);
    Ink exact = InkIn(0, 0, 30, 30, 0, 0x808080);
    ASSERT_TRUE(half.Any());
    EXPECT_TRUE(half.twoColours || exact.twoColours) << std::hex << ReadBackPixel(12, 12);
}

TEST_F(TextTest, EmptyTextAndNullDrawNothing) {
    SelectFont("ＭＳ ゴシック");
    PutText(0, 0, "", 0xFFFFFF, 0);
    PutText(0, 0, nullptr, 0xFFFFFF, 0);
    EXPECT_FALSE(InkIn(0, 0, 50, 30, 0, 0xFFFFFF).Any());
}

TEST_F(TextTest, RenderedStringsAreCachedWithinABound) {
    SelectFont("ＭＳ ゴシック");
    char text[32];
    for (int i = 0; i < 700; ++i) {
        std::snprintf(text, sizeof text, "%d", i);
        PutText(0, 0, text, 0xFFFFFF, 0);
    }
    EXPECT_LE(CachedTextCount(), 512);
    EXPECT_GE(CachedTextCount(), 100);
    // Drawing the same string again, or in another colour, adds at most one entry.
    int before = CachedTextCount();
    PutText(0, 0, "699", 0xFFFFFF, 0);
    EXPECT_EQ(CachedTextCount(), before);
    PlatformStop();
    EXPECT_EQ(CachedTextCount(), 0);
}

TEST_F(TextTest, OneRenderingServesEveryColourAndTheEdge) {
    SelectFont("ＭＳ ゴシック");
    int before = CachedTextCount();
    FillBox(0, 0, 200, 100, 0x000000, 1);
    PutText(10, 10, "表示", 0xFFFFFF, 0);
    PutText(10, 50, "表示", 0xFF0000, 0x0000FF);
    EXPECT_EQ(CachedTextCount(), before + 1);
    // The plain line is white and black only; the edged one is its red ink, the blue edge
    // around it and the ground, and nothing between.
    EXPECT_TRUE(InkIn(0, 0, 200, 40, 0x000000, 0xFFFFFF).twoColours);
    int red = 0, blue = 0;
    for (int y = 45; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t pixel = ReadBackPixel(x, y);
            EXPECT_TRUE(pixel == 0x000000 || pixel == 0xFF0000 || pixel == 0x0000FF) << std::hex << pixel;
            red += pixel == 0xFF0000;
            blue += pixel == 0x0000FF;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(blue, red / 2);
}

TEST_F(TextTest, AWarmedStringIsRenderedOnceAndDrawnFromTheCache) {
    SelectFont("ＭＳ ゴシック");
    int before = CachedTextCount();
    EXPECT_EQ(WarmText("準備"), 1);
    EXPECT_EQ(WarmText("準備"), 0);
    EXPECT_EQ(WarmText(""), 0);
    EXPECT_EQ(WarmText(nullptr), 0);
    EXPECT_EQ(CachedTextCount(), before + 1);
    // Warming draws nothing; drawing it afterwards renders nothing more.
    EXPECT_FALSE(InkIn(0, 0, 100, 30, 0, 0xFFFFFF).Any());
    PutText(0, 0, "準備", 0x00FF00, 0);
    EXPECT_EQ(CachedTextCount(), before + 1);
    EXPECT_TRUE(InkIn(0, 0, 100, 30, 0, 0x00FF00).Any());
}

TEST_F(TextTest, AWarmedLabelOutlastsManyDrawnOnce) {
    SelectFont("ＭＳ ゴシック");
    EXPECT_EQ(WarmLabel("看板"), 1);
    EXPECT_EQ(CachedTextCount(), 1);
    EXPECT_EQ(WarmLabel("看板"), 0);      // already there: nothing more
    EXPECT_EQ(CachedTextCount(), 1);
    PutText(0, 0, "一度", 0xFFFFFF, 0);
    char text[32];
    for (int i = 0; i < 700; ++i) {
        std::snprintf(text, sizeof text, "%d", i);
        PutText(0, 0, text, 0xFFFFFF, 0);
    }
    EXPECT_EQ(WarmText("看板"), 0);  // still there
    EXPECT_EQ(WarmText("一度"), 1);  // gone, rendered again
}

class NoFontTest : public PlatformTest {
protected:
    void BeforeStart() override {
        // A fontconfig that knows no folders at all.
        std::ofstream("empty-fonts.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
               "<cachedir>fc-cache</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", (WorkFolder() + "/empty-fonts.conf").c_str(), 1);
    }
};

TEST_F(NoFontTest, WithoutAJapaneseFontTextDrawsNothingAndTheRestWorks) {
    SelectFont("ＭＳ ゴシック");
    PutText(0, 0, "ＮＯＷ ＬＯＡＤＩＮＧ・・・・", 0xFFFFFF, 0);
    EXPECT_FALSE(InkIn(0, 0, 400, 30, 0, 0xFFFFFF).Any());
    FillBox(0, 0, 2, 2, 0xFFFFFF, 1);
    EXPECT_EQ(ReadBackPixel(1, 1), 0xFFFFFFu);
}

}  // namespace
