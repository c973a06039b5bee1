// The icon as a short list of filled shapes on a 256 x 256 canvas, so that the PNG sizes and
// the SVG come from one drawing: a sky lantern of the ending's festival over night water.
#pragma once
#include <cstdint>
#include <vector>

struct Stop {
    float offset;       // 0-1 along the gradient
    uint32_t rgb;       // 0xRRGGBB
    float opacity;
};

// Colour by position: one stop is a flat colour, a linear gradient runs from (x0, y0) to
// (x1, y1), a radial one from (x0, y0) out to radius r. Between stops colours and opacities
// are mixed linearly in sRGB, as SVG does.
enum PaintKind { PAINT_FLAT, PAINT_LINEAR, PAINT_RADIAL };
struct Paint {
    PaintKind kind = PAINT_FLAT;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
    std::vector<Stop> stops;
};

enum ShapeKind { SHAPE_ROUND_RECT, SHAPE_CIRCLE, SHAPE_POLYGON };
struct Shape {
    ShapeKind kind = SHAPE_POLYGON;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // round rect corners; circle centre in x0, y0
    float r = 0;                            // corner or circle radius
    std::vector<float> points;              // polygon: x, y, x, y, ...
    Paint paint;
};

enum { ICON_CANVAS = 256 };

// The first shape is the tile; every later one is clipped to it.
std::vector<Shape> IconArtwork();
