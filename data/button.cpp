// The menu button record's shared pieces: the empty label and the lookup by id.
#include "data/button.h"

const char emptyLabel[] = "";

Button* FindButton(Button* table, int32_t id) {
    for (int32_t k = 0; k < BUTTON_TABLE_SLOTS && table[k].id != -1; k++)
        if (table[k].id == id) return &table[k];
    return nullptr;
}
