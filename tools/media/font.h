// Our own stroke alphabet: every letter is a few centre lines (polylines and arcs) in a box
// ten units tall, drawn by thickening them. Used for the tile sheet's words and digits and for
// the game's name on the opening picture.
#pragma once
#include "canvas.h"

#include <vector>

struct Segment {
    Pt a, b;
};

// Centre lines of text with its top-left at (x, y), `unit` pixels per glyph unit, letters
// `gap` units apart and slanted by `slant` (x shift per unit of height, to the right going up).
std::vector<Segment> LayoutText(const char* text, float x, float y, float unit, float gap, float slant = 0);
// Width in pixels LayoutText would give, from the first stroke's centre line to the last's.
float TextWidth(const char* text, float unit, float gap);
// Distance from (x, y) to the nearest centre line.
float StrokeDistance(const std::vector<Segment>& segments, float x, float y);
