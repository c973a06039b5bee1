// Drawing of buttons, the focus marker and framed panels.
#pragma once
#include <cstdint>
#include "data/button.h"

extern uint8_t buttonBoxesShown;

void DrawButtonTable(const Button* table);
void DrawFocusCursor(const Button* table);    // publishes selectedId, selectedValue
void DrawPanel(int32_t x, int32_t y, int32_t width, int32_t height);
void DrawPanelBox(const PanelRect& panel, uint8_t translucent);
