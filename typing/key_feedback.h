// What the typing screen adds to answer the player's keys: a miss flashes the expected
// letter (or kana stroke) in red and shakes the reading row, the play's keys per second so
// far stand beside the counters, and the first line names the key that starts the play.
#pragma once
#include <cstdint>

// Pixels the reading row stands off its place this frame: a few frames of shake after a miss.
int32_t ReadingShake();
// The reading row as the screen shows it: the letter a miss flashes is left out, for
// DrawMissFlash to draw in red in its place.
const char* ShownReading();
// The flashed letter of a row drawn at (x, y), when a miss is being answered.
void DrawMissFlash(int32_t x, int32_t y);
// Keys per second of this play so far, in the results' units, beside the line counter.
void DrawLiveSpeed();
// 「最初の文字を打つと始まります」 beside the stopped clock until the first key.
void DrawFirstKeyHint();
