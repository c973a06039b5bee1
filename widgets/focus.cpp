// Focus movement on the armed menu's grid with key repeat, the pointer hit-test, and the
// snapshots that let a screen come back to a menu with the same button focused.
#include "widgets/focus.h"
#include <cstring>
#include "platform/input.h"
#include "platform/sound.h"
#include "scenes/scene_player.h"
#include "services/sound_bank.h"
#include "services/input.h"

// Moves keyboard and pad focus between the buttons of a menu and tests the pointer against a
// button table. BuildFocusGrid marks the cells of the visible buttons and must run before
// StepFocus, which applies key repeat to the frame's directions and changes menuFocus. The grid
// records only occupancy, so the focused cell becomes a button id when DrawFocusCursor matches it
// against the table. HitTestButtons ignores the grid and reports through hoverFound and hoverId.
int32_t FocusGrid[100][100];
MenuFocus menuFocus;
int32_t selectedId, selectedValue;
uint8_t hoverFound;
int32_t hoverId = 999;
MenuSnapshot menuSnapshots[MENU_SNAPSHOT_SLOTS];

enum { GRID_SIZE = 100, HIT_WALK_LIMIT = 255, GRID_WALK_LIMIT = 100 };
enum { MOVE_LEFT = 0, MOVE_RIGHT = 1, MOVE_UP = 2, MOVE_DOWN = 3, MOVE_NONE = -1 };
enum { FIRST_REPEAT_DELAY = 30, REPEAT_DELAY = 6 };

// Cells outside the grid count as empty, so the moves can probe column -1 or row 100 unchecked.
static bool Occupied(int32_t column, int32_t row) {
    if (column < 0 || column >= GRID_SIZE || row < 0 || row >= GRID_SIZE) return false;
    return FocusGrid[column][row] != 0;
}

// Focus goes to cell (0, 0) only if a visible button sits there; otherwise the previous menu's
// cell stays. An empty table gives counts of 1 x 1 with no occupied cell.
void BuildFocusGrid(Button* table) {
    MenuFocus& f = menuFocus;
    for (int32_t k = 0; k < HIT_WALK_LIMIT && table[k].id != -1; k++) {
        if (table[k].visible && table[k].column == 0 && table[k].row == 0) {
            f.focusColumn = 0;
            f.focusRow = 0;
            break;
        }
    }
    std::memset(FocusGrid, 0, sizeof FocusGrid);
    int32_t largestColumn = 0, largestRow = 0;
    for (int32_t k = 0; k < GRID_WALK_LIMIT && table[k].id != -1; k++) {
        const Button& b = table[k];
        // State is not tested here, so inactive buttons and captions can still take focus.
        if (!b.visible || b.column < 0 || b.column >= GRID_SIZE || b.row < 0 ||
            b.row >= GRID_SIZE) {
            continue;
        }
        FocusGrid[b.column][b.row] = 1;
        if (b.column > largestColumn) largestColumn = b.column;
        if (b.row > largestRow) largestRow = b.row;
    }
    f.columnCount = largestColumn + 1;
    f.rowCount = largestRow + 1;
    f.firstPress = 1;
    f.repeatDelay = REPEAT_DELAY;
    f.lastMove = MOVE_NONE;
    SetDirectionMode(1);
}

// Searches leftwards from the focused column only: with focus in column 2 and the row filled at 0
// and 3, it returns 0.
int32_t FindColumnInRow(int32_t row) {
    if (row < 0 || row >= GRID_SIZE) return -1;
    for (int32_t column = menuFocus.focusColumn; column >= 0; column--) {
        if (Occupied(column, row)) return column;
    }
    return -1;
}

void NoteMove(int32_t direction) {
    MenuFocus& f = menuFocus;
    // Only a change of direction starts the long first delay; a repeat keeps the short one
    // StepFocus has just set.
    if (direction != f.lastMove) {
        f.firstPress = 0;
        SetDirectionMode(0);
        f.repeatDelay = FIRST_REPEAT_DELAY;
        f.repeatCount = 0;
    }
    f.lastMove = direction;
    int32_t click = soundBank.uiEffects[0];
    if (!IsSoundPlaying(click)) StartSound(click, PLAY_ONCE, 1);
}

// Forgetting the last direction makes NoteMove treat the next press as new, so even the same
// direction gets the 30-frame delay again.
static void IdleReset() {
    menuFocus.firstPress = 1;
    SetDirectionMode(1);
    menuFocus.lastMove = MOVE_NONE;
}

// False when the held direction was let go or changed; the repeat then ends.
static bool StillHeld(int32_t lastMove) {
    switch (lastMove) {
    case MOVE_LEFT: return frameInput.moveX == 1;
    case MOVE_RIGHT: return frameInput.moveX == 2;
    case MOVE_UP: return frameInput.moveY == 1;
    case MOVE_DOWN: return frameInput.moveY == 2;
    default: return true;
    }
}

// True when a horizontal move was made or the one-column jumps applied.
static bool MoveHorizontally() {
    MenuFocus& f = menuFocus;
    if (frameInput.moveX == 1) {
        if (Occupied(f.focusColumn - 1, f.focusRow)) {
            f.focusColumn -= 1;
            NoteMove(MOVE_LEFT);
            return true;
        }
        if (f.columnCount == 1) {
            // Recorded as a downward move so that holding left does not repeat the jump.
            f.focusColumn = 0;
            f.focusRow = 0;
            NoteMove(MOVE_DOWN);
            return true;
        }
        return false;
    }
    if (frameInput.moveX == 2) {
        if (Occupied(f.focusColumn + 1, f.focusRow)) {
            f.focusColumn += 1;
            NoteMove(MOVE_RIGHT);
            return true;
        }
        // Without a direct right neighbour, the nearest lower row is taken: from (0, 2), with
        // column 1 filled only at row 4, focus lands on (1, 4).
        for (int32_t row = f.focusRow; row < GRID_SIZE; row++) {
            if (Occupied(f.focusColumn + 1, row)) {
                f.focusColumn += 1;
                f.focusRow = row;
                NoteMove(MOVE_RIGHT);
                return true;
            }
        }
        if (f.columnCount == 1) {
            f.focusColumn = 0;
            f.focusRow = f.rowCount - 1;
            NoteMove(MOVE_RIGHT);
            return true;
        }
    }
    return false;
}

static bool MoveVertically() {
    MenuFocus& f = menuFocus;
    if (frameInput.moveY == 1) {
        if (f.focusRow > 0) {
            if (Occupied(f.focusColumn, f.focusRow - 1)) {
                f.focusRow -= 1;
            } else {
                // A shorter row above takes the focus at its nearest button to the left; if there
                // is none, the move fails without wrapping.
                int32_t column = FindColumnInRow(f.focusRow - 1);
                if (column < 0) return false;
                f.focusColumn = column;
                f.focusRow -= 1;
            }
            NoteMove(MOVE_UP);
            return true;
        }
        // Wrap to the lowest button of this column, which may be the focused one itself.
        for (int32_t row = GRID_SIZE - 1; row >= 0; row--) {
            if (Occupied(f.focusColumn, row)) {
                f.focusRow = row;
                NoteMove(MOVE_UP);
                return true;
            }
        }
        return false;
    }
    if (frameInput.moveY == 2) {
        if (Occupied(f.focusColumn, f.focusRow + 1)) {
            f.focusRow += 1;
            NoteMove(MOVE_DOWN);
            return true;
        }
        int32_t column = FindColumnInRow(f.focusRow + 1);
        if (column >= 0) {
            f.focusColumn = column;
            f.focusRow += 1;
            NoteMove(MOVE_DOWN);
            return true;
        }
        column = FindColumnInRow(0);
        if (column >= 0) {
            f.focusColumn = column;
            f.focusRow = 0;
            NoteMove(MOVE_DOWN);
            return true;
        }
    }
    return false;
}

// firstPress is 0 while a move is being held. A direction held from frame 0 moves at frames 0, 30,
// 36, 42 and so on. The frame that sees it let go or changed makes no move, so a new direction
// acts a frame later at the earliest.
void StepFocus() {
    MenuFocus& f = menuFocus;
    if (f.firstPress == 0) {
        if (!StillHeld(f.lastMove)) {
            f.firstPress = 1;
            SetDirectionMode(1);
            return;
        }
        f.repeatCount += 1;
        if (f.repeatCount < f.repeatDelay) return;
        f.repeatDelay = REPEAT_DELAY;
        f.repeatCount = 0;
    }
    // A horizontal press that found nothing falls through to the vertical input; in a
    // one-column menu the jumps always find something, so it never does there.
    if (MoveHorizontally()) return;
    if (MoveVertically()) return;
    IdleReset();
}

void HitTestButtons(Button* table) {
    hoverId = 999;
    int32_t x = 0, y = 0;
    GetMousePosition(&x, &y);
    hoverFound = 0;
    // Flags are cleared before the hidden-window exit, so no highlight is left over from an
    // earlier frame.
    for (int32_t k = 0; k < HIT_WALK_LIMIT && table[k].id != -1; k++) table[k].hover = 0;
    if (textWindowHidden) return;
    for (int32_t k = 0; k < HIT_WALK_LIMIT && table[k].id != -1; k++) {
        Button& b = table[k];
        // Captions pass this test, so hoverId can name one and callers must ignore ids without an
        // action.
        if (!b.visible || b.state == BUTTON_INACTIVE) continue;
        if (b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2) {
            b.hover = 1;
            hoverFound = 1;
            hoverId = b.id;
            return;
        }
    }
}

void SaveMenu(int32_t slot, Button* table) {
    if (slot < 0 || slot >= MENU_SNAPSHOT_SLOTS) return;
    MenuSnapshot& s = menuSnapshots[slot];
    // The slot keeps the table's address, not a copy, so the menu returns with its buttons as they
    // are then.
    s.table = table;
    s.focusColumn = menuFocus.focusColumn;
    s.focusRow = menuFocus.focusRow;
    s.selectedId = selectedId;
    s.selectedValue = selectedValue;
}

// A slot that was never saved has no table to arm and changes nothing.
void RestoreMenu(int32_t slot) {
    if (slot < 0 || slot >= MENU_SNAPSHOT_SLOTS || menuSnapshots[slot].table == nullptr) return;
    const MenuSnapshot& s = menuSnapshots[slot];
    // The rebuild must come first, since it may send focus to (0, 0); the saved cell then
    // overrides that.
    BuildFocusGrid(s.table);
    menuFocus.focusColumn = s.focusColumn;
    menuFocus.focusRow = s.focusRow;
    selectedId = s.selectedId;
    selectedValue = s.selectedValue;
}

// Sets firstPress and the direction mode together, as the other functions here do. With 0 and no
// last move, StepFocus ignores directions until repeatCount reaches repeatDelay.
void LatchFocus(int32_t flag) {
    menuFocus.firstPress = flag;
    SetDirectionMode(flag);
}
