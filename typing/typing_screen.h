// Everything of a play drawn over its picture: banners, badge, counters, clock, retries,
// gauge and the text panels.
#pragma once
#include <cstdint>

void DrawTypingOverlay();
void DrawTypingText();
void DrawGauge(int32_t value, int32_t full);
void DrawCount(int32_t x, int32_t value);
void DrawSeconds(double seconds, int32_t x, int32_t y);
