// Glyph shapes of the stroke alphabet. Coordinates: x to the right, y down, capitals and
// digits from y 0 to 10, lowercase x-height from 3.6 to 10.
#include "font.h"

#include <cmath>

namespace {

using Line = std::vector<Pt>;

// Points on an ellipse from angle a0 to a1 in degrees (counter-clockwise as seen, y down).
Line Arc(float cx, float cy, float rx, float ry, float a0, float a1)
{
    Line pts;
    // One step per ten degrees, but at least four so that a short arc still bends. A full turn
    // gives 36 steps and 37 points, the last on top of the first, which closes an O.
    int steps = std::max(4, int(std::fabs(a1 - a0) / 10));
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * i / steps) * 3.14159265f / 180;
        // The sine is subtracted because y grows downwards, so 90 degrees is the top. With a1
        // below a0 the arc runs clockwise: P goes from 90 to -90, top to bottom round the right
        // side.
        pts.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return pts;
}

// Nothing checks that the ends meet. LayoutText links neighbouring points, so a gap between the
// two parts becomes a straight stroke; the 2 gets its diagonal that way.
Line Join(Line a, const Line& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each inner list is one stroke, with the pen lifted between them. A character without a case
// gives no strokes, so it draws nothing, and unless it is a space it moves the pen by the gap
// alone.
std::vector<Line> Glyph(char c)
{
    switch (c) {
    case 'A': return {{{0, 10}, {3.2f, 0}, {6.4f, 10}}, {{1.2f, 6.6f}, {5.2f, 6.6f}}};
    case 'C': return {Arc(3.4f, 5, 3.4f, 5, 42, 318)};
    case 'D': return {Join(Join({{0, 0}, {0, 10}, {2.4f, 10}}, Arc(2.4f, 5, 3.6f, 5, -90, 90)), {{0, 0}})};
    case 'E': return {{{5.8f, 0}, {0, 0}, {0, 10}, {5.8f, 10}}, {{0, 5}, {4.6f, 5}}};
    case 'F': return {{{5.8f, 0}, {0, 0}, {0, 10}}, {{0, 5}, {4.6f, 5}}};
    case 'G': return {Join(Arc(3.4f, 5, 3.4f, 5, 42, 338), {{6.6f, 5.6f}, {3.8f, 5.6f}})};
    case 'H': return {{{0, 0}, {0, 10}}, {{6, 0}, {6, 10}}, {{0, 5}, {6, 5}}};
    case 'I': return {{{1.6f, 0}, {1.6f, 10}}, {{0, 0}, {3.2f, 0}}, {{0, 10}, {3.2f, 10}}};
    case 'K': return {{{0, 0}, {0, 10}}, {{5.8f, 0}, {0, 6.2f}}, {{2, 4.2f}, {6, 10}}};
    case 'L': return {{{0, 0}, {0, 10}, {5.6f, 10}}};
    case 'M': return {{{0, 10}, {0, 0}, {3.6f, 7}, {7.2f, 0}, {7.2f, 10}}};
    case 'N': return {{{0, 10}, {0, 0}, {6, 10}, {6, 0}}};
    case 'O': return {Arc(3.4f, 5, 3.4f, 5, 0, 360)};
    case 'P': return {Join(Join({{0, 10}, {0, 0}, {3.2f, 0}}, Arc(3.2f, 2.75f, 2.7f, 2.75f, 90, -90)), {{0, 5.5f}})};
    case 'R':
        return {Join(Join({{0, 10}, {0, 0}, {3.2f, 0}}, Arc(3.2f, 2.75f, 2.7f, 2.75f, 90, -90)), {{0, 5.5f}}),
                {{3.2f, 5.5f}, {6.2f, 10}}};
    // The two bowls must share their joint: the upper arc ends at 270 degrees, y 2.6 + 2.6 = 5.2,
    // and the lower one starts at 90 degrees, y 7.6 - 2.4 = 5.2.
    case 'S': return {Join(Arc(3.1f, 2.6f, 2.9f, 2.6f, 28, 270), Arc(3.1f, 7.6f, 3.1f, 2.4f, 90, -152))};
    case 'T': return {{{0, 0}, {6.4f, 0}}, {{3.2f, 0}, {3.2f, 10}}};
    case 'U': return {Join(Join({{0, 0}, {0, 6.8f}}, Arc(3.1f, 6.8f, 3.1f, 3.2f, 180, 360)), {{6.2f, 0}})};
    case 'V': return {{{0, 0}, {3.2f, 10}, {6.4f, 0}}};
    case 'Y': return {{{0, 0}, {3.1f, 5.2f}, {6.2f, 0}}, {{3.1f, 5.2f}, {3.1f, 10}}};
    // The dot is a stroke with both ends on the same point. It turns round once thickened, and
    // StrokeDistance has a branch for its zero length.
    case '!': return {{{0.2f, 0}, {0.2f, 6.6f}}, {{0.2f, 9.8f}, {0.2f, 9.8f}}};
    case '.': return {{{0.2f, 9.6f}, {0.2f, 9.6f}}};
    case '/': return {{{5, 0}, {0, 10}}};
    case '0': return {Arc(3, 5, 3, 5, 0, 360)};
    case '1': return {{{0.4f, 2.2f}, {2.8f, 0}, {2.8f, 10}}};
    case '2': return {Join(Arc(3, 3, 3, 3, 155, -32), {{0, 10}, {6.2f, 10}})};
    case '3': return {Join(Arc(3, 2.6f, 2.8f, 2.6f, 150, -90), Arc(3, 7.5f, 3.1f, 2.5f, 90, -150))};
    case '4': return {{{4.6f, 10}, {4.6f, 0}, {0, 7}, {6.4f, 7}}};
    case '5': return {Join({{5.8f, 0}, {0.8f, 0}, {0.4f, 4.6f}}, Arc(3, 6.9f, 3.1f, 3.1f, 138, -145))};
    case '6': return {Arc(3.1f, 7, 3.1f, 7, 68, 180), Arc(3.1f, 7, 3.1f, 3, 0, 360)};
    case '7': return {{{0, 0}, {6.2f, 0}, {2.4f, 10}}};
    case '8': return {Arc(3, 2.55f, 2.6f, 2.55f, 0, 360), Arc(3, 7.4f, 3.1f, 2.6f, 0, 360)};
    case '9': return {Arc(3.1f, 3, 3.1f, 7, 248, 360), Arc(3.1f, 3, 3.1f, 3, 0, 360)};
    case 'a': return {Arc(3, 7.2f, 3, 2.8f, 0, 360), {{6, 4.2f}, {6, 10}}};
    case 'e': return {Join({{0.1f, 6.8f}, {6, 6.8f}}, Arc(3.05f, 6.8f, 2.95f, 3.2f, 0, 318))};
    case 'l': return {Join({{1, 0}, {1, 8.4f}}, Arc(2.6f, 8.4f, 1.6f, 1.6f, 180, 300))};
    case 'm':
        return {{{0, 3.6f}, {0, 10}},
                Join(Arc(1.9f, 5.6f, 1.9f, 2, 180, 0), {{3.8f, 10}}),
                Join(Arc(5.7f, 5.6f, 1.9f, 2, 180, 0), {{7.6f, 10}})};
    case 'o': return {Arc(3.1f, 6.8f, 3.1f, 3.2f, 0, 360)};
    case 'r': return {{{0, 3.6f}, {0, 10}}, Arc(2.9f, 6.9f, 2.9f, 3.3f, 180, 62)};
    default: return {};
    }
}

float GlyphWidth(char c)
{
    if (c == ' ') return 3.5f;
    // The width is the largest x, counted from 0 and not from the leftmost stroke, so a glyph that
    // starts further in keeps that margin.
    float w = 0;
    for (const Line& line : Glyph(c))
        for (const Pt& p : line) w = std::max(w, p.x);
    return w;
}

}  // namespace

std::vector<Segment> LayoutText(const char* text, float x, float y, float unit, float gap, float slant)
{
    std::vector<Segment> out;
    float pen = 0;
    for (const char* c = text; *c; ++c) {
        for (const Line& line : Glyph(*c)) {
            // The pen and the glyph are in glyph units and become pixels only here. The slant is
            // nothing at the baseline, y 10, and greatest at y 0: a slant of 0.2 moves the top of
            // a capital 2 units right.
            auto map = [&](Pt p) { return Pt{x + (pen + p.x + slant * (10 - p.y)) * unit, y + p.y * unit}; };
            if (line.size() == 1) out.push_back({map(line[0]), map(line[0])});
            for (size_t i = 0; i + 1 < line.size(); ++i) out.push_back({map(line[i]), map(line[i + 1])});
        }
        pen += GlyphWidth(*c) + gap;
    }
    return out;
}

float TextWidth(const char* text, float unit, float gap)
{
    float pen = 0, last = 0;
    for (const char* c = text; *c; ++c) {
        last = pen + GlyphWidth(*c);
        pen = last + gap;
    }
    return last * unit;
}

float StrokeDistance(const std::vector<Segment>& segments, float x, float y)
{
    float best = 1e30f;
    for (const Segment& s : segments) {
        float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        float px = x - s.a.x, py = y - s.a.y;
        float len2 = dx * dx + dy * dy;
        // The nearest point is clamped to the stroke's ends, which makes them round. For a stroke
        // from (0, 0) to (10, 0) and the point (13, 4), t is 1 and the distance 5. A dot has no
        // length to divide by, so t is 0.
        float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
        float ex = px - t * dx, ey = py - t * dy;
        best = std::min(best, ex * ex + ey * ey);
    }
    // Squares are compared in the loop and the root is taken once. Without segments the result is
    // a huge distance, not an error.
    return std::sqrt(best);
}
