// Focus movement, key repeat, pointer hit-testing and menu snapshots.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "services/sound_bank.h"
#include "services/input.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/title.h"

namespace {

// Arms a table with the focus on a given cell and no input, as a screen would.
void Arm(Button* table, int32_t column, int32_t row) {
    LayOutMenus();
    BuildFocusGrid(table);
    menuFocus.focusColumn = column;
    menuFocus.focusRow = row;
    frameInput = FrameInput{};
}

// One frame of StepFocus with the given direction input.
void Step(uint8_t moveX, uint8_t moveY) {
    frameInput.moveX = moveX;
    frameInput.moveY = moveY;
    StepFocus();
    frameInput = FrameInput{};
}

enum { NONE = 0, LEFT = 1, RIGHT = 2, UP = 1, DOWN = 2 };

struct MoveCase {
    const char* what;
    Button* table;
    int32_t column, row;
    uint8_t moveX, moveY;
    int32_t toColumn, toRow;
    int32_t lastMove;   // -1 when nothing moved
};

TEST(StepFocus, MovesAndWrapsOnTheShippedTables) {
    const MoveCase cases[] = {
        {"settings: up from full screen to back", settingsButtons, 3, 1, NONE, UP, 0, 0, 2},
        {"settings: down from full screen to quieter", settingsButtons, 3, 1, NONE, DOWN, 1, 2, 3},
        {"settings: right from back to 1024", settingsButtons, 0, 0, RIGHT, NONE, 1, 1, 1},
        {"settings: up from back wraps to no key sounds", settingsButtons, 0, 0, NONE, UP, 0, 5, 2},
        {"settings: down from quieter to strict romaji", settingsButtons, 1, 2, NONE, DOWN, 1, 3, 3},
        {"settings: down from strict romaji to the pace hidden", settingsButtons, 1, 3, NONE, DOWN, 1, 4, 3},
        {"settings: down from the pace hidden to misses only", settingsButtons, 1, 4, NONE, DOWN, 1, 5, 3},
        {"settings: down from every key sound wraps to back", settingsButtons, 2, 5, NONE, DOWN, 0, 0, 3},
        {"settings: left from the first size", settingsButtons, 0, 1, LEFT, NONE, 0, 1, -1},
        {"settings: left finds nothing, then goes up", settingsButtons, 0, 1, LEFT, UP, 0, 0, 2},
        {"settings: right from quieter searches down to kana input", settingsButtons, 1, 2, RIGHT, DOWN,
         2, 3, 1},
        {"settings: right from strict romaji to kana input", settingsButtons, 1, 3, RIGHT, NONE, 2, 3, 1},
        {"settings: right from kana input finds nothing", settingsButtons, 2, 3, RIGHT, NONE, 2, 3, -1},
        {"settings: up from kana input to quieter", settingsButtons, 2, 3, NONE, UP, 1, 2, 2},
        {"settings: down from kana input to the nearest pace choice", settingsButtons, 2, 3, NONE, DOWN, 1, 4,
         3},
        {"title: up from the first wraps to the last", titleButtons, 0, 0, NONE, UP, 0, 5, 2},
        {"title: down from the last wraps to the first", titleButtons, 0, 5, NONE, DOWN, 0, 0, 3},
        {"title: left jumps to the first", titleButtons, 0, 2, LEFT, NONE, 0, 0, 3},
        {"title: right jumps to the last", titleButtons, 0, 2, RIGHT, NONE, 0, 5, 1},
        {"title: horizontal wins over vertical", titleButtons, 0, 2, LEFT, DOWN, 0, 0, 3},
        {"stage list: down", stageButtons, 0, 6, NONE, DOWN, 0, 7, 3},
        {"dialog: up keeps no", confirmButtons, 0, 0, NONE, UP, 0, 0, 2},
        {"dialog: down keeps no", confirmButtons, 0, 0, NONE, DOWN, 0, 0, 3},
        {"dialog: up keeps yes", confirmButtons, 1, 0, NONE, UP, 1, 0, 2},
        {"dialog: down keeps yes", confirmButtons, 1, 0, NONE, DOWN, 1, 0, 3},
        {"dialog: left from yes", confirmButtons, 1, 0, LEFT, NONE, 0, 0, 0},
        {"dialog: right from no", confirmButtons, 0, 0, RIGHT, NONE, 1, 0, 1},
        {"dialog: right from yes finds nothing", confirmButtons, 1, 0, RIGHT, NONE, 1, 0, -1},
        {"gallery: right from back searches down column 1", galleryButtons, 0, 0, RIGHT, NONE,
         1, 10, 1},
        {"gallery: up from no text to the ending", galleryButtons, 1, 10, NONE, UP, 0, 9, 2},
        {"gallery: down from the slower button wraps", galleryButtons, 1, 14, NONE, DOWN, 0, 0,
         3},
    };
    for (const MoveCase& c : cases) {
        Arm(c.table, c.column, c.row);
        Step(c.moveX, c.moveY);
        EXPECT_EQ(menuFocus.focusColumn, c.toColumn) << c.what;
        EXPECT_EQ(menuFocus.focusRow, c.toRow) << c.what;
        EXPECT_EQ(menuFocus.lastMove, c.lastMove) << c.what;
        // A move starts the repeat; finding nothing leaves the menu idle.
        EXPECT_EQ(menuFocus.firstPress, c.lastMove == -1 ? 1 : 0) << c.what;
    }
}

// Frames in which the focus moved while down was held for frames 0 to last.
std::vector<int32_t> HoldDown(int32_t last) {
    std::vector<int32_t> moves;
    for (int32_t frame = 0; frame <= last; frame++) {
        int32_t before = menuFocus.focusRow;
        Step(NONE, DOWN);
        if (menuFocus.focusRow != before) moves.push_back(frame);
    }
    return moves;
}

TEST(StepFocus, HeldDirectionRepeatsAfter30FramesThenEvery6) {
    Arm(stageButtons, 0, 0);
    EXPECT_EQ(HoldDown(41), (std::vector<int32_t>{0, 30, 36}));
    EXPECT_EQ(menuFocus.focusRow, 3);
    Arm(stageButtons, 0, 0);
    EXPECT_EQ(HoldDown(54), (std::vector<int32_t>{0, 30, 36, 42, 48, 54}));
}

TEST(StepFocus, ReleaseOrChangeEndsTheRepeatWithoutAMove) {
    Arm(stageButtons, 0, 0);
    EXPECT_EQ(HoldDown(9), (std::vector<int32_t>{0}));
    Step(NONE, NONE);   // released: the repeat ends, nothing moves
    EXPECT_EQ(menuFocus.focusRow, 1);
    EXPECT_EQ(menuFocus.firstPress, 1);
    Step(NONE, NONE);   // idle
    EXPECT_EQ(menuFocus.lastMove, -1);
    // Pressed again: moves at once and starts a fresh 30-frame wait.
    EXPECT_EQ(HoldDown(30), (std::vector<int32_t>{0, 30}));
    ASSERT_EQ(menuFocus.focusRow, 3);

    Step(NONE, UP);     // changed: the repeat ends, nothing moves this frame
    EXPECT_EQ(menuFocus.focusRow, 3);
    EXPECT_EQ(menuFocus.firstPress, 1);
    Step(NONE, UP);     // the new direction moves in the next frame
    EXPECT_EQ(menuFocus.focusRow, 2);
    EXPECT_EQ(menuFocus.lastMove, 2);
    EXPECT_EQ(menuFocus.firstPress, 0);
    EXPECT_EQ(menuFocus.repeatDelay, 30);
}

// The jump of left in a one-column menu counts as a downward move, so a held left does not
// fall into the repeat of a left move.
TEST(StepFocus, HeldLeftInAColumnJumpsOnce) {
    Arm(titleButtons, 0, 3);
    Step(LEFT, NONE);
    EXPECT_EQ(menuFocus.focusRow, 0);
    EXPECT_EQ(menuFocus.lastMove, 3);
    Step(LEFT, NONE);   // left no longer matches the recorded move: the repeat ends
    EXPECT_EQ(menuFocus.firstPress, 1);
    EXPECT_EQ(menuFocus.focusRow, 0);
}

ButtonTable scratch;

Button Cell(int32_t id, uint8_t visible, uint8_t state, int32_t column, int32_t row) {
    Button b = {};
    b.id = id;
    b.visible = visible;
    b.state = state;
    b.column = column;
    b.row = row;
    for (const char*& label : b.labels) label = emptyLabel;
    return b;
}

void Fill(std::initializer_list<Button> buttons) {
    int32_t k = 0;
    for (const Button& b : buttons) scratch[k++] = b;
    scratch[k] = Cell(-1, 0, 0, 0, 0);
}

TEST(BuildFocusGrid, EntersVisibleButtonsOnly) {
    Fill({Cell(0, 1, BUTTON_INACTIVE, 2, 1), Cell(1, 1, BUTTON_CAPTION, 4, 0),
          Cell(2, 0, BUTTON_ACTIVE, 7, 9), Cell(3, 1, BUTTON_ACTIVE, -1, 3),
          Cell(4, 1, BUTTON_ACTIVE, 1, 100)});
    menuFocus.focusColumn = 5;
    menuFocus.focusRow = 6;
    BuildFocusGrid(scratch);
    EXPECT_EQ(FocusGrid[2][1], 1);
    EXPECT_EQ(FocusGrid[4][0], 1);
    EXPECT_EQ(FocusGrid[7][9], 0);
    EXPECT_EQ(menuFocus.columnCount, 5);
    EXPECT_EQ(menuFocus.rowCount, 2);
    // No visible button at (0, 0): the focus cell is left where it was.
    EXPECT_EQ(menuFocus.focusColumn, 5);
    EXPECT_EQ(menuFocus.focusRow, 6);
    EXPECT_EQ(menuFocus.firstPress, 1);
    EXPECT_EQ(menuFocus.lastMove, -1);
    EXPECT_EQ(menuFocus.repeatDelay, 6);
    int32_t occupied = 0;
    for (auto& column : FocusGrid)
        for (int32_t cell : column) occupied += cell;
    EXPECT_EQ(occupied, 2);

    // An invisible button at (0, 0) does not take the focus there; a visible one does.
    Fill({Cell(0, 0, BUTTON_ACTIVE, 0, 0), Cell(1, 1, BUTTON_ACTIVE, 3, 3)});
    BuildFocusGrid(scratch);
    EXPECT_EQ(menuFocus.focusColumn, 5);
    Fill({Cell(0, 1, BUTTON_INACTIVE, 3, 3), Cell(1, 1, BUTTON_INACTIVE, 0, 0)});
    BuildFocusGrid(scratch);
    EXPECT_EQ(menuFocus.focusColumn, 0);
    EXPECT_EQ(menuFocus.focusRow, 0);
}

TEST(BuildFocusGrid, OnlyTheFirstHundredRecordsAreEntered) {
    for (int32_t k = 0; k < 150; k++) scratch[k] = Cell(k, 1, BUTTON_ACTIVE, k % 100, k / 100);
    scratch[150] = Cell(-1, 0, 0, 0, 0);
    BuildFocusGrid(scratch);
    EXPECT_EQ(FocusGrid[99][0], 1);
    EXPECT_EQ(FocusGrid[0][1], 0);
    EXPECT_EQ(menuFocus.rowCount, 1);
    EXPECT_EQ(menuFocus.columnCount, 100);

    // An empty table offers no cell.
    scratch[0] = Cell(-1, 0, 0, 0, 0);
    BuildFocusGrid(scratch);
    EXPECT_EQ(FocusGrid[0][0], 0);
    EXPECT_EQ(menuFocus.columnCount, 1);
}

TEST(FindColumnInRow, NearestOccupiedColumnAtOrLeftOfTheFocus) {
    Arm(settingsButtons, 3, 1);
    struct Case {
        int32_t focusColumn, row, expected;
    } cases[] = {
        {3, 2, 1}, {1, 2, 1}, {0, 2, 0}, {3, 0, 0}, {3, 3, 2}, {1, 3, 1}, {3, 4, 1}, {3, 5, 2}, {3, 6, -1},
        {3, -1, -1}, {3, 100, -1}, {-1, 1, -1}, {99, 1, 3},
    };
    for (const auto& c : cases) {
        menuFocus.focusColumn = c.focusColumn;
        EXPECT_EQ(FindColumnInRow(c.row), c.expected) << c.focusColumn << ", " << c.row;
    }
}

TEST(MenuSnapshots, RestoreReturnsTheFocusToTheSavedButton) {
    // A table whose reset cell (0, 0) differs from the saved focus.
    Fill({Cell(50, 1, BUTTON_ACTIVE, 0, 0), Cell(51, 1, BUTTON_ACTIVE, 2, 1)});
    BuildFocusGrid(scratch);
    menuFocus.focusColumn = 2;
    menuFocus.focusRow = 1;
    selectedId = 51;
    selectedValue = 9;
    SaveMenu(1, scratch);

    Arm(galleryButtons, 0, 3);
    selectedId = 2;
    RestoreMenu(1);
    EXPECT_EQ(menuFocus.focusColumn, 2);
    EXPECT_EQ(menuFocus.focusRow, 1);
    EXPECT_EQ(selectedId, 51);
    EXPECT_EQ(selectedValue, 9);
    // The grid is the restored table's again.
    EXPECT_EQ(menuFocus.columnCount, 3);
    EXPECT_EQ(FocusGrid[0][5], 0);
    EXPECT_EQ(FocusGrid[2][1], 1);

    // A slot nothing was saved into changes nothing.
    RestoreMenu(2);
    EXPECT_EQ(menuFocus.focusColumn, 2);
    EXPECT_EQ(selectedId, 51);
}

// With the game running: the pointer comes in through the platform's events.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        Fill({Place(10, BUTTON_ACTIVE, 100, 100, 200, 130),
              Place(11, BUTTON_ACTIVE, 150, 110, 250, 140),
              Place(12, BUTTON_INACTIVE, 300, 100, 400, 130),
              Place(13, BUTTON_CAPTION, 500, 100, 600, 130),
              Hidden(Place(14, BUTTON_ACTIVE, 700, 100, 800, 130))});
    }
    static Button Place(int32_t id, uint8_t state, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2) {
        Button b = Cell(id, 1, state, 0, 0);
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x2;
        b.y2 = y2;
        return b;
    }
    static Button Hidden(Button b) {
        b.visible = 0;
        return b;
    }
    void PointAt(int32_t x, int32_t y) {
        MoveMouse(x, y);
        Frame();
        scratch[2].hover = 1;   // a stale mark the hit-test must clear
        HitTestButtons(scratch);
    }
    int32_t Hovered() {
        int32_t marked = -1, count = 0;
        for (int32_t k = 0; k < 5; k++) {
            if (scratch[k].hover) {
                marked = scratch[k].id;
                count++;
            }
        }
        return count > 1 ? -2 : marked;
    }
};

TEST_F(Pointer, EdgesAreInclusiveAndTheFirstRecordWins) {
    struct Case {
        int32_t x, y, id;
    } cases[] = {
        {100, 100, 10}, {200, 130, 10}, {175, 120, 10}, {201, 130, 11}, {250, 140, 11},
        {251, 140, 999}, {99, 100, 999}, {200, 131, 11}, {150, 141, 999},
        {350, 115, 999},    // inactive: never hit
        {500, 100, 13}, {600, 130, 13},   // captions are hit
        {750, 115, 999},    // invisible
    };
    for (const auto& c : cases) {
        PointAt(c.x, c.y);
        EXPECT_EQ(hoverId, c.id) << c.x << ", " << c.y;
        EXPECT_EQ(hoverFound, c.id == 999 ? 0 : 1) << c.x << ", " << c.y;
        EXPECT_EQ(Hovered(), c.id == 999 ? -1 : c.id) << c.x << ", " << c.y;
    }
}

TEST_F(Pointer, NothingIsHitWhileTheSceneTextIsHidden) {
    textWindowHidden = 1;
    PointAt(150, 115);
    EXPECT_EQ(hoverId, 999);
    EXPECT_EQ(hoverFound, 0);
    EXPECT_EQ(Hovered(), -1);
    textWindowHidden = 0;
    PointAt(150, 115);
    EXPECT_EQ(hoverId, 10);
}

// The real title menu, driven by a held key: moves in the frame of the press, 30 frames
// later, then every 6, each with the cursor effect.
TEST(FocusTiming, HoldingDownInTheTitleMenu) {
    StartGame();
    ASSERT_EQ(titleState, TITLE_MENU);
    ASSERT_EQ(menuFocus.focusRow, 1);
    int32_t click = soundBank.uiEffects[0];
    int32_t startsBefore = SoundStartCount(click);
    KeyDown(KEY_DOWN);
    std::vector<int32_t> moves;
    for (int32_t frame = 0; frame <= 41; frame++) {
        int32_t before = menuFocus.focusRow;
        ASSERT_TRUE(Frame());
        if (menuFocus.focusRow != before) moves.push_back(frame);
    }
    KeyUp(KEY_DOWN);
    EXPECT_EQ(moves, (std::vector<int32_t>{0, 30, 36}));
    EXPECT_EQ(menuFocus.focusRow, 4);
    EXPECT_GT(SoundStartCount(click), startsBefore);
    // The marker follows: the next frame publishes "苦手練習" (id 5, on row 4).
    Frame();
    EXPECT_EQ(selectedId, 5);
}

}  // namespace
