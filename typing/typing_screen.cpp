#include "typing/typing_screen.h"

void DrawTypingOverlay() {}
void DrawTypingText() {}
void DrawGauge(int32_t, int32_t) {}
void DrawCount(int32_t, int32_t) {}
void DrawSeconds(double, int32_t, int32_t) {}
