#include "widgets/focus.h"

int32_t FocusGrid[100][100];
MenuFocus menuFocus;
int32_t selectedId, selectedValue;
uint8_t hoverFound;
int32_t hoverId = 999;
MenuSnapshot menuSnapshots[MENU_SNAPSHOT_SLOTS];

void BuildFocusGrid(Button*) {}
void StepFocus() {}
void NoteMove(int32_t) {}
int32_t FindColumnInRow(int32_t) { return -1; }
void HitTestButtons(Button*) {}
void SaveMenu(int32_t, Button*) {}
void RestoreMenu(int32_t) {}
void LatchFocus(int32_t) {}
