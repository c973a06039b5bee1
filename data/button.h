// The menu button record and its table.
#pragma once
#include <cstdint>

enum { BUTTON_INACTIVE = 0, BUTTON_ACTIVE = 1, BUTTON_CAPTION = 2 };
enum { KIND_SINGLE_CENTRED = 0, KIND_TWO_LABELS = 1, KIND_FIVE_LABELS = 3, KIND_PLACED_LABELS = 9 };

struct Button {
    int32_t id;                 // -1 ends the table
    uint8_t visible, state, hover, kind;
    int32_t x1, y1, x2, y2;     // x2/y2 exclusive when filled, inclusive when hit-tested
    int32_t column, row;        // focus cell; negative: never focused
    int32_t value;
    const char* labels[5];      // CP932; unused labels point at emptyLabel, never null
    int32_t labelX[5];
};

enum { BUTTON_TABLE_SLOTS = 300 };
typedef Button ButtonTable[BUTTON_TABLE_SLOTS];

struct PanelRect { int32_t x, y, width, height; };

extern const char emptyLabel[];

// The button with this id, up to the terminator; nullptr when the table has none. Code that
// means one button picks it by id, so reordering a table never moves a label or a rectangle.
Button* FindButton(Button* table, int32_t id);
