// The pace marker: through the reading row, how far into the current line the player's best
// for this stage, difficulty and input method had typed by now: its recorded keys when there
// are any, else its average speed.
#pragma once
#include <cstdint>
#include "typing/typing_prefs.h"

// When the current line starts, or starts over, at the stage clock's now.
void StartPaceLine(double now);
// Letters of the line the best would have typed by now (stopping at lineLength); -1 when
// there is no best to chase.
double PaceLetters(double bestKeysPerSecond, double now, int32_t lineLength);
// The marker of the current line, unless the player switched it off or there is no best: its
// caret through the reading row, drawn before the row, and its foot under the row, after.
void DrawPaceCaret();
void DrawPaceMarker();
// With a recorded best, the marker is its ghost: where the best stood at this moment of the
// current line, in keys of the row the player sees; false when it has no keys on this line,
// and the marker then moves at the best's average speed.
bool GhostRowKeys(double now, int32_t* keys);
// The x where the marker stands after a number of keys of the reading row typed by the method
// (INPUT_ROMAJI or INPUT_KANA).
int32_t PaceMarkerX(double letters, int32_t method = INPUT_ROMAJI);
