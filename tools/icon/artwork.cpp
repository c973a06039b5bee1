// The icon's drawing. The lantern has the shape and colours of the sky lanterns in the
// ending picture, and the sky and water are that picture's festival night, so the icon
// looks like the game even at 16 pixels, where only the glowing lantern is left.
#include "artwork.h"
#include <algorithm>
#include <cmath>

static Paint Flat(uint32_t rgb, float opacity = 1) {
    Paint p;
    p.stops = {{0, rgb, opacity}};
    return p;
}

static Paint Vertical(float y0, float y1, std::vector<Stop> stops) {
    Paint p;
    p.kind = PAINT_LINEAR;
    p.y0 = y0;
    p.y1 = y1;
    p.stops = std::move(stops);
    return p;
}

// A soft light: the stops follow exp(-d^2) out to three "radii", as the pictures' glows do.
static Paint Glow(float cx, float cy, float radius, uint32_t rgb, float strength) {
    Paint p;
    p.kind = PAINT_RADIAL;
    p.x0 = cx;
    p.y0 = cy;
    p.r = radius * 3;
    for (float t : {0.0f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 0.8f, 1.0f}) {
        float d = 3 * t;
        p.stops.push_back({t, rgb, t >= 1 ? 0 : strength * std::exp(-d * d)});
    }
    return p;
}

static Shape RoundRect(float x0, float y0, float x1, float y1, float r, Paint paint) {
    Shape s;
    s.kind = SHAPE_ROUND_RECT;
    s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1, s.r = r;
    s.paint = std::move(paint);
    return s;
}

static Shape Circle(float cx, float cy, float r, Paint paint) {
    Shape s;
    s.kind = SHAPE_CIRCLE;
    s.x0 = cx, s.y0 = cy, s.r = r;
    s.paint = std::move(paint);
    return s;
}

static Shape Polygon(std::vector<float> points, Paint paint) {
    Shape s;
    s.kind = SHAPE_POLYGON;
    s.points = std::move(points);
    s.paint = std::move(paint);
    return s;
}

static uint32_t MixRgb(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        float ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

static Paint Radial(float cx, float cy, float r, std::vector<Stop> stops) {
    Paint p;
    p.kind = PAINT_RADIAL;
    p.x0 = cx;
    p.y0 = cy;
    p.r = r;
    p.stops = std::move(stops);
    return p;
}

// A paper sky lantern: wider at the top, lit from a flame low inside, two frame ribs and a
// dark rim at each end.
static void Lantern(std::vector<Shape>& shapes, float x, float y, float size, uint32_t colour, float glow) {
    shapes.push_back(Circle(x, y, size * 3.3f, Glow(x, y, size * 1.1f, colour, 0.6f * glow)));
    float w0 = size * 0.62f, w1 = size * 0.48f, h = size * 1.25f;
    float top = y - h / 2, bottom = y + h / 2;
    std::vector<float> body{x - w0, top, x + w0, top, x + w1, bottom, x - w1, bottom};
    shapes.push_back(Polygon(body, Vertical(top, bottom, {{0, MixRgb(colour, 0xFFFFFF, 0.5f), 1}, {1, colour, 1}})));
    shapes.push_back(Polygon(body, Radial(x, bottom - h * 0.25f, h * 0.7f,
                                          {{0, 0xFFFBEA, 0.85f * glow}, {0.45f, 0xFFF0C8, 0.35f * glow}, {1, 0xFFF0C8, 0}})));
    // The ribs run from a third of the top edge to a third of the bottom edge.
    float rib = std::max(1.0f, size * 0.035f);
    for (float side : {-1.0f, 1.0f}) {
        float xt = x + side * w0 / 3, xb = x + side * w1 / 3;
        shapes.push_back(Polygon({xt - rib, top, xt + rib, top, xb + rib, bottom, xb - rib, bottom},
                                 Flat(MixRgb(colour, 0x803000, 0.5f), 0.35f)));
    }
    float rim = size * 0.1f;
    uint32_t dark = MixRgb(colour, 0x2A1000, 0.55f);
    shapes.push_back(Polygon({x - w0, top, x + w0, top, x + w0 - rim * 0.12f, top + rim * 0.7f, x - w0 + rim * 0.12f,
                              top + rim * 0.7f},
                             Flat(dark, 0.7f)));
    shapes.push_back(Polygon({x - w1 - rim * 0.3f, bottom - rim, x + w1 + rim * 0.3f, bottom - rim, x + w1, bottom,
                              x - w1, bottom},
                             Flat(dark)));
}

// The lantern's light broken up by the ripples below it: short streaks, fading and
// spreading with distance.
static void Reflection(std::vector<Shape>& shapes, float x, float waterY, float width, uint32_t colour, float strength) {
    const float rows[][3] = {{5, 0.55f, -2}, {12, 0.75f, 4}, {20, 0.5f, -5}, {29, 0.9f, 2}, {39, 0.6f, -3}, {50, 0.8f, 6}};
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        float fade = 1 - float(i) / 6;
        float half = width * rows[i][1] / 2;
        float cx = x + rows[i][2];
        float y = waterY + rows[i][0];
        shapes.push_back(RoundRect(cx - half, y, cx + half, y + 3.5f, 1.75f, Flat(colour, strength * fade)));
    }
}

std::vector<Shape> IconArtwork() {
    std::vector<Shape> shapes;
    const float horizon = 180;
    shapes.push_back(RoundRect(8, 8, 248, 248, 44,
                               Vertical(8, 248, {{0, 0x0A0C24, 1},
                                                 {0.42f, 0x1A1A44, 1},
                                                 {0.64f, 0x3A2A5A, 1},
                                                 {(horizon - 8) / 240, 0x54365E, 1},
                                                 {(horizon - 8) / 240, 0x14142E, 1},
                                                 {1, 0x0A0A1E, 1}})));
    const float stars[][3] = {{40, 44, 2.2f}, {84, 26, 1.6f}, {198, 34, 2.2f}, {226, 84, 1.5f}, {26, 118, 1.4f}, {164, 18, 1.3f}};
    for (const auto& star : stars) shapes.push_back(Circle(star[0], star[1], star[2], Flat(0xF4EED8, 0.85f)));
    // The cape on the left and the harbour hill on the right leave the middle open to the sea.
    shapes.push_back(Polygon({0, horizon + 1, 0, horizon - 16, 20, horizon - 20, 44, horizon - 12, 64, horizon - 6,
                              82, horizon + 1},
                             Flat(0x1C1A36)));
    shapes.push_back(Polygon({176, horizon + 1, 196, horizon - 8, 218, horizon - 14, 240, horizon - 24, 256,
                              horizon - 26, 256, horizon + 1},
                             Flat(0x1E1C34)));
    Lantern(shapes, 56, 70, 16, 0xFFB656, 0.8f);
    Lantern(shapes, 206, 128, 11, 0xFFC868, 0.7f);
    Reflection(shapes, 128, horizon, 44, 0xFFB050, 0.6f);
    Lantern(shapes, 128, 110, 64, MixRgb(0xFF9A40, 0xFFD070, 0.35f), 1.0f);
    return shapes;
}
