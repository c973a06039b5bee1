// The menu tables after the start-up layout pass: rectangles, panels, terminators, labels.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "data/stage_texts.h"
#include "widgets/confirm.h"
#include "widgets/layout.h"

namespace {

// Holds two corners, left, top, right, bottom, while PanelRect in this file is written as x, y,
// width, height. The two kinds of expected numbers can't be copied from one to the other.
struct Rect {
    int32_t x1, y1, x2, y2;
};

// Runs the layout pass again before each test. The tables are globals shared by all tests in the
// process, so the expected values also have to survive repeated passes, and a test that reorders a
// table must put it back.
class Layout : public ::testing::Test {
protected:
    void SetUp() override { LayOutMenus(); }
};

// Counts the records in front of the one with id -1. The bound is tested before the id is read, so
// a table with no terminator yields BUTTON_TABLE_SLOTS instead of reading past the array.
int32_t CountButtons(const Button* table) {
    int32_t n = 0;
    while (n < BUTTON_TABLE_SLOTS && table[n].id != -1) n++;
    return n;
}

// Uses EXPECT rather than ASSERT so that one wrong edge still lets the other three be reported,
// each tagged with the record it came from.
void ExpectRect(const Button& b, Rect r, const std::string& where) {
    EXPECT_EQ(b.x1, r.x1) << where;
    EXPECT_EQ(b.y1, r.y1) << where;
    EXPECT_EQ(b.x2, r.x2) << where;
    EXPECT_EQ(b.y2, r.y2) << where;
}

// Turns a label into two lowercase hex digits per byte, stopping at the terminating zero, so a
// mismatch prints readably whatever encoding the label uses.
std::string Hex(const char* s) {
    std::string out;
    char piece[4];
    // The bytes must be read as unsigned: where char is signed, 0x82 would widen to a negative int
    // and print as ffffff82, cut to "fff" by the four-byte buffer.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; p++) {
        std::snprintf(piece, sizeof piece, "%02x", *p);
        out += piece;
    }
    return out;
}

TEST_F(Layout, PanelsSurroundTheirButtons) {
    struct Case {
        const char* name;
        const PanelRect& panel;
        PanelRect expected;
    } cases[] = {
        {"title", titlePanel, {718, 509, 262, 252}},
        {"stage", stagePanel, {26, 346, 462, 287}},
        {"difficulty", difficultyPanel, {26, 346, 262, 147}},
        {"own text menu", ownTextMenuPanel, {26, 346, 312, 147}},
        {"stage info", stageInfoPanel, {0, 650, 1024, 118}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.panel.x, c.expected.x) << c.name;
        EXPECT_EQ(c.panel.y, c.expected.y) << c.name;
        EXPECT_EQ(c.panel.width, c.expected.width) << c.name;
        EXPECT_EQ(c.panel.height, c.expected.height) << c.name;
    }
}

TEST_F(Layout, ColumnMenusStack35PixelsApart) {
    struct Case {
        const char* name;
        const Button* table;
        int32_t count, left, right, top;
        std::vector<int32_t> ids;   // in table order; empty when each id is its row
    } cases[] = {
        // The own texts and the practice stand before quitting, which keeps its id.
        {"title", titleButtons, 7, 724, 974, 515, {0, 1, 2, 3, 6, 5, 4}},
        {"stage", stageButtons, 8, 32, 432, 352, {}},
        {"difficulty", difficultyButtons, 4, 32, 282, 352, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CountButtons(c.table), c.count) << c.name;
        for (int32_t k = 0; k < c.count; k++) {
            const Button& b = c.table[k];
            std::string where = std::string(c.name) + " record " + std::to_string(k);
            ExpectRect(b, {c.left, c.top + 35 * k, c.right, c.top + 35 * k + 30}, where);
            EXPECT_EQ(b.id, c.ids.empty() ? k : c.ids[k]) << where;
            EXPECT_EQ(b.column, 0) << where;
            EXPECT_EQ(b.row, k) << where;
            EXPECT_EQ(b.visible, 1) << where;
            EXPECT_EQ(b.state, BUTTON_ACTIVE) << where;
        }
        // The terminator keeps its place and is never given a rectangle.
        ExpectRect(c.table[c.count], {0, 0, 0, 0}, std::string(c.name) + " terminator");
    }
    EXPECT_EQ(titleButtons[0].kind, KIND_SINGLE_CENTRED);
    EXPECT_EQ(stageButtons[0].kind, KIND_TWO_LABELS);
    EXPECT_EQ(difficultyButtons[0].kind, KIND_TWO_LABELS);
}

// The fields that differ between records of the grid tables. ExpectTable checks visible and value
// itself, since they are the same for every record there.
struct Row {
    int32_t id;
    uint8_t state, kind;
    int32_t column, row;
    Rect rect;
};

// Compares records by position, so the order of the table counts as well as its contents. A wrong
// count returns from this helper only, and the calling test goes on to its next table.
void ExpectTable(const char* name, const Button* table, const Row* rows, int32_t count) {
    ASSERT_EQ(CountButtons(table), count) << name;
    for (int32_t k = 0; k < count; k++) {
        const Button& b = table[k];
        const Row& r = rows[k];
        std::string where = std::string(name) + " record " + std::to_string(k);
        EXPECT_EQ(b.id, r.id) << where;
        EXPECT_EQ(b.state, r.state) << where;
        EXPECT_EQ(b.kind, r.kind) << where;
        EXPECT_EQ(b.column, r.column) << where;
        EXPECT_EQ(b.row, r.row) << where;
        EXPECT_EQ(b.visible, 1) << where;
        EXPECT_EQ(b.value, 0) << where;
        ExpectRect(b, r.rect, where);
    }
}

TEST_F(Layout, SettingsScreenGrid) {
    const uint8_t A = BUTTON_ACTIVE, C = BUTTON_CAPTION;
    const Row rows[] = {
        {99, A, 0, 0, 0, {0, 0, 150, 30}},
        {0, C, 0, -1, -1, {0, 100, 200, 130}},
        {1, C, 0, -1, -1, {205, 100, 405, 130}},
        {2, A, 0, 0, 1, {0, 135, 200, 165}},
        {3, A, 0, 1, 1, {205, 135, 405, 165}},
        {4, A, 0, 2, 1, {410, 135, 610, 165}},
        {5, A, 0, 3, 1, {615, 135, 815, 165}},
        {6, C, 0, -1, -1, {0, 205, 200, 235}},
        {7, C, 0, -1, -1, {205, 205, 405, 235}},
        {10, A, 0, 0, 2, {0, 240, 200, 270}},
        {11, A, 0, 1, 2, {205, 240, 405, 270}},
        {12, C, 0, -1, -1, {0, 310, 200, 340}},
        {13, C, 0, -1, -1, {205, 310, 405, 340}},
        {14, A, 0, 0, 3, {0, 345, 200, 375}},
        {15, A, 0, 1, 3, {205, 345, 405, 375}},
        {16, A, 0, 2, 3, {410, 345, 610, 375}},
        {20, C, 0, -1, -1, {0, 415, 200, 445}},
        {21, C, 0, -1, -1, {205, 415, 405, 445}},
        {22, A, 0, 0, 4, {0, 450, 200, 480}},
        {23, A, 0, 1, 4, {205, 450, 405, 480}},
        {24, C, 0, -1, -1, {0, 520, 200, 550}},
        {25, C, 0, -1, -1, {205, 520, 405, 550}},
        {26, A, 0, 0, 5, {0, 555, 200, 585}},
        {27, A, 0, 1, 5, {205, 555, 405, 585}},
        {28, A, 0, 2, 5, {410, 555, 610, 585}},
    };
    ExpectTable("settings", settingsButtons, rows, 25);
}

// The list of ids 0 to 8 has kind 1 and one column; row r starts at 115 + 35 * (r - 1). The
// captions at y 640 take up a line but no row number, so row 13 at 605 is followed by row 14 at
// 675. Unlike the settings captions, they hold column and row 0.
TEST_F(Layout, GalleryGrid) {
    const uint8_t A = BUTTON_ACTIVE, C = BUTTON_CAPTION;
    const Row rows[] = {
        {99, A, 0, 0, 0, {0, 0, 150, 30}},
        {0, A, 1, 0, 1, {50, 115, 410, 145}},
        {1, A, 1, 0, 2, {50, 150, 410, 180}},
        {2, A, 1, 0, 3, {50, 185, 410, 215}},
        {3, A, 1, 0, 4, {50, 220, 410, 250}},
        {4, A, 1, 0, 5, {50, 255, 410, 285}},
        {5, A, 1, 0, 6, {50, 290, 410, 320}},
        {6, A, 1, 0, 7, {50, 325, 410, 355}},
        {7, A, 1, 0, 8, {50, 360, 410, 390}},
        {8, A, 1, 0, 9, {50, 395, 410, 425}},
        {100, A, 0, 0, 10, {600, 500, 800, 530}},
        {101, A, 0, 1, 10, {805, 500, 1005, 530}},
        {102, A, 0, 0, 11, {600, 535, 800, 565}},
        {103, A, 0, 1, 11, {805, 535, 1005, 565}},
        {104, A, 0, 0, 12, {600, 570, 800, 600}},
        {105, A, 0, 1, 12, {805, 570, 1005, 600}},
        {106, A, 0, 0, 13, {600, 605, 800, 635}},
        {107, A, 0, 1, 13, {805, 605, 1005, 635}},
        {108, C, 0, 0, 0, {600, 640, 800, 670}},
        {109, C, 0, 0, 0, {805, 640, 1005, 670}},
        {110, A, 0, 0, 14, {600, 675, 800, 705}},
        {111, A, 0, 1, 14, {805, 675, 1005, 705}},
    };
    ExpectTable("gallery", galleryButtons, rows, 22);
}

TEST_F(Layout, ScenePlayerAndDialogButtons) {
    const uint8_t A = BUTTON_ACTIVE, C = BUTTON_CAPTION;
    const Row player[] = {
        {0, A, 0, 0, 0, {0, 0, 150, 30}},
        {100, C, 0, 0, 1, {924, 0, 1024, 30}},
    };
    ExpectTable("scene player", scenePlayerButtons, player, 2);
    // The pair is centred on a width of 1024: 352 is left free on either side, with 20 between the
    // buttons.
    const Row dialog[] = {
        {0, A, 0, 0, 0, {352, 400, 502, 430}},
        {1, A, 0, 1, 0, {522, 400, 672, 430}},
    };
    ExpectTable("dialog", confirmButtons, dialog, 2);
}

// Rectangles and labels follow the ids: a table in another order lays out the same.
TEST_F(Layout, ReorderedTablesKeepEachButtonsPlaceAndLabel) {
    Button* tables[] = {settingsButtons, galleryButtons, scenePlayerButtons};
    for (Button* table : tables) {
        int32_t count = CountButtons(table);
        std::vector<Button> before(table, table + count);
        // The count leaves out the terminator, so the reversal keeps it at the end of the table.
        std::reverse(table, table + count);
        // Without clearing, rectangles left from the earlier pass would travel with their records
        // and the comparison would pass even if the new pass did nothing.
        for (int32_t k = 0; k < count; k++) table[k].x1 = table[k].y1 = table[k].x2 = table[k].y2 = 0;
        LayOutMenus();
        for (const Button& want : before) {
            const Button* got = FindButton(table, want.id);
            ASSERT_NE(got, nullptr);
            ExpectRect(*got, {want.x1, want.y1, want.x2, want.y2}, "id " + std::to_string(want.id));
        }
        // Restores the order for later tests, which check these same globals by position.
        std::copy(before.begin(), before.end(), table);
    }

    // Swapping the two records shows that the dialog's labels are assigned by id: id 0 must still
    // get the "no" text and id 1 the "yes" text.
    std::swap(confirmButtons[0], confirmButtons[1]);
    AskReturnToMenu();
    EXPECT_EQ(Hex(FindButton(confirmButtons, 0)->labels[0]), Hex("いいえ"));
    EXPECT_EQ(Hex(FindButton(confirmButtons, 1)->labels[0]), Hex("はい"));
    // Asking the question opened the dialog, so it is closed here to keep that state from reaching
    // other tests.
    confirmOpen = 0;
    std::swap(confirmButtons[0], confirmButtons[1]);
}

// Every consumer may read all five labels of any record without checking for null.
TEST_F(Layout, EveryLabelOfEverySlotIsAString) {
    const Button* tables[] = {titleButtons,   stageButtons,       difficultyButtons,
                              settingsButtons, galleryButtons, scenePlayerButtons,
                              confirmButtons, kanaMapButtons};
    for (const Button* table : tables) {
        for (int32_t k = 0; k < BUTTON_TABLE_SLOTS; k++) {
            for (int32_t i = 0; i < 5; i++) {
                ASSERT_NE(table[k].labels[i], nullptr) << "slot " << k << " label " << i;
            }
            for (int32_t i = 1; i < 5; i++) EXPECT_STREQ(table[k].labels[i], "");
        }
    }
}

TEST_F(Layout, StageButtonsShowTheHeroineLabels) {
    for (int32_t k = 0; k < 8; k++) {
        EXPECT_EQ(stageButtons[k].labels[0], heroineLabels[k]) << "stage " << k;
    }
}

// The labels are CP932 bytes, spaces and trailing blanks included.
TEST_F(Layout, LabelBytes) {
    // Expected bytes are spelled in hex so they don't depend on how this source file is encoded.
    // Records are picked by position, not id: galleryButtons[10] is the button with id 100.
    struct Case {
        const char* label;
        const char* hex;
    } cases[] = {
        {titleButtons[0].labels[0], "826d826482762082668260826c8264"},
        {settingsButtons[0].labels[0], "96df82e9"},
        {settingsButtons[5].labels[0], "31323830817e39363020"},
        {galleryButtons[9].labels[0], "83478393836683428393834f"},
        {galleryButtons[10].labels[0], "c3b7bdc4974c82e8"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(c.label), c.hex);
}

// The panel runs from the first record's top left corner to the last record's bottom right one,
// not around the extremes. The second record starts further left, at 90, yet x stays 100 - 6 = 94.
TEST(FitPanel, WrapsFirstToLastWithASixPixelMargin) {
    static ButtonTable table = {};
    table[0] = titleButtons[0];
    table[0].x1 = 100;
    table[0].y1 = 200;
    table[0].x2 = 300;
    table[0].y2 = 230;
    table[1] = table[0];
    table[1].x1 = 90;
    table[1].y1 = 400;
    table[1].x2 = 350;
    table[1].y2 = 420;
    table[2].id = -1;
    PanelRect panel = {};
    FitPanel(table, &panel);
    EXPECT_EQ(panel.x, 94);
    EXPECT_EQ(panel.y, 194);
    EXPECT_EQ(panel.width, 350 - 100 + 12);
    EXPECT_EQ(panel.height, 420 - 200 + 12);

    // Ending the table after one record makes it both first and last: 300 - 100 + 12 = 212 and 230
    // - 200 + 12 = 42.
    table[1].id = -1;
    FitPanel(table, &panel);
    EXPECT_EQ(panel.width, 212);
    EXPECT_EQ(panel.height, 42);
}

}  // namespace
