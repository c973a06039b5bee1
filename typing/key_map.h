// The key map beside 苦手マップ, for romaji typists: the letter keys A-Z and - where a keyboard
// has them, each coloured by its miss rate on the kana map's scale, a key pressed fewer than
// ten times grey. The figures are taken when the view is shown.
#pragma once
#include <cstdint>

enum { KEY_MAP_CELL = 60, KEY_MAP_PITCH = 66 };

void TakeKeyMapFigures();
// Everything of the view under the map's title and buttons.
void DrawKeyMap();
// Where a key of the map (LetterKeyIndex) stands: its top-left corner.
void KeyMapCellOrigin(int32_t index, int32_t* x, int32_t* y);
