// Keyboard and pad focus on a 100 x 100 grid with key repeat, pointer hit-testing, and
// snapshots that bring a menu back with its focus.
#pragma once
#include <cstdint>
#include "data/button.h"

extern int32_t FocusGrid[100][100];    // [column][row]

struct MenuFocus {
    int32_t focusColumn, focusRow;
    int32_t columnCount, rowCount;
    int32_t lastMove;       // 0 left, 1 right, 2 up, 3 down, -1 none
    int32_t firstPress;
    int32_t repeatDelay, repeatCount;
};
extern MenuFocus menuFocus;

extern int32_t selectedId, selectedValue;
extern uint8_t hoverFound;
extern int32_t hoverId;                // 999 when none

struct MenuSnapshot {
    Button* table;
    int32_t focusColumn, focusRow, selectedId, selectedValue;
};
enum { MENU_SNAPSHOT_SLOTS = 4 };
extern MenuSnapshot menuSnapshots[MENU_SNAPSHOT_SLOTS];

void BuildFocusGrid(Button* table);
void StepFocus();
void NoteMove(int32_t direction);
int32_t FindColumnInRow(int32_t row);
void HitTestButtons(Button* table);
void SaveMenu(int32_t slot, Button* table);
void RestoreMenu(int32_t slot);
void LatchFocus(int32_t flag);
