// Buttons, labels, the focus marker and panels, read back as pixels.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "harness/harness.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"

namespace {

// Signed channels let Near subtract one colour from another without wrapping below zero.
struct Rgb {
    int32_t r, g, b;
};

// Red sits in bits 16 to 23, green in 8 to 15 and blue in the low byte, so 0x0000ff reads back as
// (0, 0, 255).
Rgb At(int32_t x, int32_t y) {
    uint32_t p = Pixel(x, y);
    return {int32_t(p >> 16 & 255), int32_t(p >> 8 & 255), int32_t(p & 255)};
}

// Alpha blending truncates; allow a step either way.
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Integer division drops the fraction: 255 at alpha 128 over 0 gives 128, and 0 at alpha 64 over
// 64 gives 64 x 191 / 255 = 47.
int32_t Mix(int32_t source, int32_t alpha, int32_t under) {
    return (source * alpha + under * (255 - alpha)) / 255;
}

Rgb Mix(Rgb source, int32_t alpha, Rgb under) {
    return {Mix(source.r, alpha, under.r), Mix(source.g, alpha, under.g),
            Mix(source.b, alpha, under.b)};
}

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The blend goes off first so the fill replaces what was on screen instead of mixing with it. It
// stays off, so whatever a test draws next starts unblended.
void Paint(Rgb c) {
    SetBlend(BLEND_NONE, 0);
    FillBox(0, 0, 1024, 768, MakeColour(c.r, c.g, c.b), 1);
}

// The right and bottom edges are excluded and rows follow each other, so the pixel at offset (x,
// y) is at index y * (x2 - x1) + x.
std::vector<uint32_t> Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::vector<uint32_t> out;
    for (int32_t y = y1; y < y2; y++)
        for (int32_t x = x1; x < x2; x++) out.push_back(Pixel(x, y));
    return out;
}

const Rgb BLACK = {0, 0, 0}, WHITE = {255, 255, 255};

class MenuDraw : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        // A test that turns the boxes on does not turn them off again, so the global is cleared
        // before each test.
        buttonBoxesShown = 0;
        Paint(BLACK);
    }
};

ButtonTable scratch;

// Whatever is not passed in stays zero: hover, value, row, column and labelX. Tests set those
// afterwards where they matter.
Button Make(int32_t id, uint8_t state, uint8_t kind, int32_t x1, int32_t y1, int32_t x2,
            int32_t y2) {
    Button b = {};
    b.id = id;
    b.visible = 1;
    b.state = state;
    b.kind = kind;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    // Unused labels point at the empty string rather than staying null.
    for (const char*& label : b.labels) label = emptyLabel;
    return b;
}

// Writes the buttons from index 0 and ends the table with a record whose id is -1. Records from an
// earlier, longer fill may remain beyond it, so the terminator must always be written, and the
// list must leave room for it.
void Fill(std::initializer_list<Button> buttons) {
    int32_t k = 0;
    for (const Button& b : buttons) scratch[k++] = b;
    scratch[k] = Make(-1, 0, 0, 0, 0, 0, 0);
}

// "ＮＥＷ ＧＡＭＥ" is 15 bytes: 724 + 250 / 2 - trunc(15 x 6.5) = 752, three pixels below
// the button's top.
TEST_F(MenuDraw, TitleLabelIsCentredByItsByteCount) {
    // A hovered label is drawn black and would vanish against the black screen.
    for (int32_t k = 0; k < 5; k++) titleButtons[k].hover = 0;
    DrawButtonTable(titleButtons);
    std::vector<uint32_t> drawn = Region(724, 550, 974, 580);

    // Starts past the right edge, so if nothing was drawn the upper bound below fails.
    int32_t leftmost = 1024;
    for (int32_t y = 550; y < 580; y++)
        for (int32_t x = 724; x < 974; x++)
            if (Pixel(x, y) != 0 && x < leftmost) leftmost = x;
    EXPECT_GE(leftmost, 752);
    EXPECT_LT(leftmost, 752 + 6);

    Paint(BLACK);
    PutText(752, 553, "ＮＥＷ ＧＡＭＥ", palette.white, 0);
    EXPECT_EQ(drawn, Region(724, 550, 974, 580));
    // One pixel to the left must differ, which shows that the comparison notices an error that
    // small.
    Paint(BLACK);
    PutText(751, 553, "ＮＥＷ ＧＡＭＥ", palette.white, 0);
    EXPECT_NE(drawn, Region(724, 550, 974, 580));
}

// Each kind places its labels at fixed offsets; compared with the same texts put directly.
TEST_F(MenuDraw, LabelPlacesByKind) {
    struct Case {
        const char* what;
        uint8_t kind;
        const char* labels[5];
        int32_t labelX[5];
        // Only the labels expected on screen are listed. The centred one is at 100 + 800 / 2 - 6 x
        // 6.5 = 461; a placed one is at x1 + labelX, so 100 + 10 = 110. An empty list means the
        // row must stay black.
        std::vector<std::pair<int32_t, int32_t>> placed;   // (label index, x)
    } cases[] = {
        {"centred", KIND_SINGLE_CENTRED, {"ＡＢＣ", "", "", "", ""}, {}, {{0, 100 + 400 - 39}}},
        {"two", KIND_TWO_LABELS, {"ＡＢ", "ＣＤ", "", "", ""}, {}, {{0, 124}, {1, 364}}},
        {"five", KIND_FIVE_LABELS, {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"}, {},
         {{0, 124}, {1, 244}, {2, 388}, {3, 556}, {4, 700}}},
        {"placed, stopping at the first empty label", KIND_PLACED_LABELS,
         {"Ａ", "Ｂ", "", "Ｄ", ""}, {10, 300, 400, 500, 0}, {{0, 110}, {1, 400}}},
        {"unknown kind", 5, {"Ａ", "", "", "", ""}, {}, {}},
    };
    for (const Case& c : cases) {
        Button b = Make(1, BUTTON_ACTIVE, c.kind, 100, 300, 900, 340);
        for (int32_t i = 0; i < 5; i++) {
            b.labels[i] = c.labels[i];
            b.labelX[i] = c.labelX[i];
        }
        Fill({b});
        Paint(BLACK);
        DrawButtonTable(scratch);
        // The full screen width is captured, so a label that should not appear is caught too, such
        // as the fourth placed one, which would land at x = 600.
        std::vector<uint32_t> drawn = Region(0, 290, 1024, 350);
        Paint(BLACK);
        // Label top: 300 + (40 - 24) / 2.
        for (auto [index, x] : c.placed) PutText(x, 308, c.labels[index], palette.white, 0);
        EXPECT_EQ(drawn, Region(0, 290, 1024, 350)) << c.what;
    }
}

// With boxes, every button but an Active one leaves the blend at 128 for its label.
TEST_F(MenuDraw, BoxesAndTheBlendQuirk) {
    const char* text = "ＡＢ";
    Button hovered = Make(1, BUTTON_ACTIVE, 0, 100, 100, 300, 130);
    hovered.hover = 1;
    Fill({Make(0, BUTTON_ACTIVE, 0, 100, 50, 300, 80), hovered,
          Make(2, BUTTON_INACTIVE, 0, 100, 150, 300, 180),
          Make(3, BUTTON_CAPTION, 0, 100, 200, 300, 230)});
    for (int32_t k = 0; k < 4; k++) scratch[k].labels[0] = text;

    // Where the label's glyphs are: the same text alone, white on black.
    PutText(100 + 100 - 26, 53, text, palette.white, 0);
    std::vector<uint32_t> glyphs = Region(100, 50, 300, 80);
    int32_t glyphCount = 0;
    for (uint32_t p : glyphs) glyphCount += p != 0;
    ASSERT_GT(glyphCount, 20);

    Paint(BLACK);
    buttonBoxesShown = 1;
    DrawButtonTable(scratch);
    // Every label has its one-pixel edge, black around white and white around black letters,
    // opaque also around the translucent ones.
    auto edge = [&](int32_t x, int32_t y) {
        for (int32_t dy = -1; dy <= 1; dy++)
            for (int32_t dx = -1; dx <= 1; dx++) {
                int32_t nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < 200 && ny < 30 && glyphs[ny * 200 + nx] != 0) return true;
            }
        return false;
    };
    const Rgb inactiveBox = Mix({128, 128, 255}, 128, BLACK), captionBox = Mix({0, 128, 0}, 128, BLACK);
    struct Expect {
        const char* what;
        int32_t top;
        Rgb box, label, edge;
    } expects[] = {
        {"active", 50, Mix({0, 0, 255}, 128, BLACK), WHITE, BLACK},
        {"hovered", 100, Mix({255, 0, 0}, 128, BLACK), BLACK, WHITE},
        {"inactive", 150, inactiveBox, Mix(WHITE, 128, inactiveBox), BLACK},
        {"caption", 200, captionBox, Mix(WHITE, 128, captionBox), BLACK},
    };
    for (const Expect& e : expects) {
        int32_t wrong = 0;
        Rgb firstWrong = {}, wanted = {};
        for (int32_t y = 0; y < 30; y++) {
            for (int32_t x = 0; x < 200; x++) {
                Rgb want = glyphs[y * 200 + x] != 0 ? e.label : edge(x, y) ? e.edge : e.box;
                Rgb got = At(100 + x, e.top + y);
                if (!Near(got, want) && wrong++ == 0) {
                    firstWrong = got;
                    wanted = want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << e.what << ": " << Show(firstWrong) << " for " << Show(wanted);
    }
    // The blend is off afterwards.
    FillBox(500, 500, 510, 510, palette.white, 1);
    EXPECT_TRUE(Near(At(505, 505), WHITE));
}

TEST_F(MenuDraw, WithoutBoxesOnlyTheHoveredLabelTurnsBlack) {
    const Rgb grey = {100, 100, 100};
    Paint(grey);
    Button hovered = Make(1, BUTTON_ACTIVE, 0, 100, 100, 300, 130);
    hovered.hover = 1;
    Button inactive = Make(2, BUTTON_INACTIVE, 0, 100, 150, 300, 180);
    inactive.hover = 1;   // only Active buttons show the pointer
    Fill({hovered, inactive});
    scratch[0].labels[0] = "ＡＢ";
    scratch[1].labels[0] = "ＡＢ";
    DrawButtonTable(scratch);
    // Each label has its edge: white around the black letters, black around the white.
    int32_t black = 0, white = 0, other = 0, blackEdge = 0, whiteEdge = 0;
    for (int32_t y = 100; y < 130; y++)
        for (int32_t x = 100; x < 300; x++) {
            Rgb c = At(x, y);
            black += Near(c, BLACK);
            whiteEdge += Near(c, WHITE);
            other += !Near(c, BLACK) && !Near(c, WHITE) && !Near(c, grey);
        }
    for (int32_t y = 150; y < 180; y++)
        for (int32_t x = 100; x < 300; x++) {
            Rgb c = At(x, y);
            white += Near(c, WHITE);
            blackEdge += Near(c, BLACK);
            other += !Near(c, WHITE) && !Near(c, BLACK) && !Near(c, grey);
        }
    EXPECT_GT(black, 20);
    EXPECT_EQ(black, white);
    EXPECT_EQ(blackEdge, whiteEdge);
    EXPECT_GT(whiteEdge, black / 2);
    EXPECT_EQ(other, 0);
}

TEST_F(MenuDraw, InvisibleButtonsAndEmptyTablesDrawNothing) {
    // With boxes on, a hidden button that was drawn by mistake would show its box as well as its
    // label.
    buttonBoxesShown = 1;
    Button hidden = Make(1, BUTTON_ACTIVE, 0, 100, 100, 300, 130);
    hidden.visible = 0;
    hidden.labels[0] = "ＡＢ";
    Fill({hidden});
    DrawButtonTable(scratch);
    // A terminator in first place makes the table empty, so the focus search has no record to
    // find.
    scratch[0] = Make(-1, 0, 0, 0, 0, 0, 0);
    DrawFocusCursor(scratch);
    std::vector<uint32_t> screen = Screen();
    for (uint32_t p : screen) ASSERT_EQ(p, 0u);
}

class FocusMarker : public MenuDraw {
protected:
    void SetUp() override {
        // The base set-up must come first, because it starts the game and clears the screen. The
        // three records then share column 0, in rows 0 to 2.
        MenuDraw::SetUp();
        // The first record is 40 high: the marker takes its height from it.
        Button first = Make(5, BUTTON_ACTIVE, 0, 100, 100, 300, 140);
        first.value = 7;
        Button inactive = Make(6, BUTTON_INACTIVE, 0, 100, 200, 300, 230);
        inactive.row = 1;
        Button caption = Make(8, BUTTON_CAPTION, 0, 100, 300, 300, 330);
        caption.row = 2;
        Fill({first, inactive, caption});
    }
    void FocusOn(int32_t column, int32_t row) {
        menuFocus.focusColumn = column;
        menuFocus.focusRow = row;
        // 42 and 43 match no record and differ from -1, so a test can tell values left alone from
        // values cleared.
        selectedId = 42;
        selectedValue = 43;
        Paint(BLACK);
        DrawFocusCursor(scratch);
    }
};

TEST_F(FocusMarker, PublishesTheActiveButtonAndItsValue) {
    FocusOn(0, 0);
    EXPECT_EQ(selectedId, 5);
    EXPECT_EQ(selectedValue, 7);
    // A triangle from (100, 100) and (100, 140) to (132, 120).
    EXPECT_TRUE(Near(At(102, 120), WHITE));
    EXPECT_TRUE(Near(At(129, 120), WHITE));
    EXPECT_TRUE(Near(At(101, 138), WHITE));
    EXPECT_TRUE(Near(At(134, 120), BLACK));
    // On row 102 the slanted edge has only reached x = 100 + 32 x 2 / 20 = 103, so this point is
    // outside the triangle though within its bounding box.
    EXPECT_TRUE(Near(At(125, 102), BLACK));
    EXPECT_TRUE(Near(At(99, 120), BLACK));
}

TEST_F(FocusMarker, InactiveAndCaptionCellsShowTheMarkerButChooseNothing) {
    for (int32_t row : {1, 2}) {
        FocusOn(0, row);
        EXPECT_EQ(selectedId, -1) << row;
        EXPECT_EQ(selectedValue, -1) << row;
        int32_t top = 100 + 100 * row;
        EXPECT_TRUE(Near(At(102, top + 20), WHITE)) << row;
        // These buttons are 30 high, so a point 38 below the top is white only if the marker is 40
        // high.
        EXPECT_TRUE(Near(At(101, top + 38), WHITE)) << "height of the first record, " << row;
    }
}

TEST_F(FocusMarker, AMissingCellDrawsNothingAndKeepsTheChoice) {
    FocusOn(0, 3);
    // An empty cell leaves both values as they were, unlike an inactive or caption cell, which
    // sets them to -1.
    EXPECT_EQ(selectedId, 42);
    EXPECT_EQ(selectedValue, 43);
    for (uint32_t p : Screen()) ASSERT_EQ(p, 0u);
}

TEST_F(FocusMarker, SharedCellGoesToTheFirstRecord) {
    LayOutMenus();
    // Focus is set directly because FocusOn would draw the scratch table instead of the gallery's.
    menuFocus.focusColumn = 0;
    menuFocus.focusRow = 0;
    DrawFocusCursor(galleryButtons);
    EXPECT_EQ(selectedId, 99);
    EXPECT_TRUE(Near(At(3, 15), WHITE));
}

// Frame 3 pixels wide, corners softened; alpha 64 throughout.
TEST_F(MenuDraw, TranslucentPanel) {
    DrawPanel(100, 100, 200, 100);
    // White at 64 over black gives 64, black at 64 over that gives 47, and white at 64 once more
    // gives 99. The three shades are far enough apart for Near to separate them.
    Rgb frame = Mix(WHITE, 64, BLACK);
    Rgb inside = Mix(BLACK, 64, frame);
    Rgb innerCorner = Mix(WHITE, 64, inside);
    struct Case {
        int32_t x, y;
        Rgb want;
    } cases[] = {
        {101, 150, frame},  {102, 150, frame},  {103, 150, inside}, {150, 150, inside},
        {297, 150, frame},  {296, 150, inside}, {150, 199, frame},  {150, 196, inside},
        {100, 100, inside}, {299, 100, inside}, {100, 199, inside}, {299, 199, inside},
        {103, 103, innerCorner}, {296, 103, innerCorner}, {103, 196, innerCorner},
        {296, 196, innerCorner}, {101, 100, frame}, {99, 150, BLACK}, {300, 150, BLACK},
        {150, 200, BLACK},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(At(c.x, c.y), c.want))
            << c.x << ", " << c.y << ": " << Show(At(c.x, c.y)) << " for " << Show(c.want);
    }
    FillBox(500, 500, 510, 510, palette.white, 1);
    EXPECT_TRUE(Near(At(505, 505), WHITE));
}

TEST_F(MenuDraw, PanelBoxOpaqueOrTranslucent) {
    PanelRect panel = {100, 100, 200, 100};
    SetBlend(BLEND_ALPHA, 128);   // even a blend left on does not make it translucent
    DrawPanelBox(panel, 0);
    struct Case {
        int32_t x, y;
        Rgb want;
    } opaque[] = {
        {101, 150, WHITE}, {150, 150, BLACK}, {100, 100, BLACK}, {299, 199, BLACK},
        {103, 103, WHITE}, {296, 196, WHITE}, {101, 101, WHITE},
    };
    for (const Case& c : opaque) {
        // Compared exactly, since an opaque panel involves no blending and so no rounding.
        Rgb got = At(c.x, c.y);
        EXPECT_TRUE(got.r == c.want.r && got.g == c.want.g && got.b == c.want.b)
            << c.x << ", " << c.y << ": " << Show(got);
    }
    FillBox(500, 500, 510, 510, palette.white, 1);
    EXPECT_EQ(Pixel(505, 505), 0xffffffu);

    // The translucent shades below are worked out over black, so the opaque panel has to be
    // cleared first.
    Paint(BLACK);
    DrawPanelBox(panel, 1);
    EXPECT_TRUE(Near(At(101, 150), Mix(WHITE, 64, BLACK)));
    EXPECT_TRUE(Near(At(150, 150), Mix(BLACK, 64, Mix(WHITE, 64, BLACK))));
    FillBox(500, 500, 510, 510, palette.white, 1);
    EXPECT_EQ(Pixel(505, 505), 0xffffffu);
}

}  // namespace
