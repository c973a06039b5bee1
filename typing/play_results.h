// The results of a finished or failed play, drawn in the typing screen's two text panels.
#pragma once
#include <cstdint>

// Over the panels as the typing screen draws them; reads the play and its counts.
void DrawPlayResults();
// Text with figures that change from play to play, in the one font's fixed advance of 12
// pixels a byte: the figures go out a character at a time, so the rendered-text cache keeps
// the few digits and the unchanging words, never every figure ever shown.
void PutFigureText(int32_t x, int32_t y, const char* text, uint32_t colour);
// The short name of an input method (INPUT_ROMAJI or INPUT_KANA) beside its figures.
const char* InputMethodName(int32_t method);
