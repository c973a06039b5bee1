#include "widgets/menu_draw.h"

uint8_t buttonBoxesShown = 0;

void DrawButtonTable(const Button*) {}
void DrawFocusCursor(const Button*) {}
void DrawPanel(int32_t, int32_t, int32_t, int32_t) {}
void DrawPanelBox(const PanelRect&, uint8_t) {}
