// The next key of kana input shown for a beginner: a small Japanese keyboard with the key
// (and Shift, when it goes with it) in red, and the key's printed letter named above it.
#pragma once
#include <cstdint>

// Where the picture stands: right of the gauge, above the text panels, clear of the banners
// a running play shows (the pause banner ends at x 640).
enum { KANA_BOARD_X = 640, KANA_BOARD_Y = 420, KANA_BOARD_WIDTH = 370, KANA_BOARD_HEIGHT = 150 };

// The picture for a stroke (key code, STROKE_SHIFT when Shift goes with it); nothing for 0.
void DrawKanaKeyboard(int32_t stroke);
