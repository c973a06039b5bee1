// Drawing primitives of the media generator. Everything works in linear 0..1 floats and is
// converted to 8 bits once, at the end, with an ordered dither so that soft skies stay free
// of bands without the per-pixel noise that would make the files large.
#include "canvas.h"

// Builds pictures from three groups of helpers that share no state beyond the image passed in.
// Hash feeds Hash01, Noise and Fbm, so textures depend on position and seed alone and come out the
// same in any drawing order. Shapes become point lists, and ScanPolygon turns an outline into
// pixel coverage for a callback, while discs and glows work from distance. Colours may go beyond 1
// while painting, since ToRgb8 clamps them, and it belongs after all drawing.
uint32_t Hash(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ uint32_t(seed) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always below
// 1.
float Hash01(int x, int y, int seed) { return (Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

// Blends random values at the four surrounding whole-number corners. The 3 - 2t curve flattens the
// blend at the corners, so no creases show along the grid, and floor keeps negative coordinates
// continuous.
float Noise(float x, float y, int seed)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave has about twice the detail and half the weight. Dividing by the summed weights,
// 0.875 for three octaves, keeps the result in the range of Noise. The shifts stop the grids from
// lining up. At least one octave is needed, or this divides 0 by 0.
float Fbm(float x, float y, int seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 101) * amp;
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 9.7f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Reports each touched pixel once with its coverage up to 1. Outlines may be open, as the last
// point joins the first, and may run past the image, as the work is clipped to it.
void ScanPolygon(int w, int h, const std::vector<Pt>& pts, void (*visit)(void*, int, int, float),
                 void* context)
{
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y, minX = pts[0].x, maxX = pts[0].x;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    int y0 = std::max(0, int(std::floor(minY)));
    int y1 = std::min(h - 1, int(std::floor(maxY)));
    int x0 = std::max(0, int(std::floor(minX)));
    int x1 = std::min(w - 1, int(std::floor(maxX)));
    if (y0 > y1 || x0 > x1) return;
    const int sub = 5;
    std::vector<float> acc(size_t(x1 - x0 + 2), 0.0f);
    struct Cross {
        float x;
        int dir;
    };
    std::vector<Cross> cross;
    const size_t n = pts.size();
    for (int y = y0; y <= y1; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < sub; ++s) {
            // Five sample rows per pixel, taken at their middles. Across a row coverage is exact,
            // so only the vertical direction is sampled.
            float sy = y + (s + 0.5f) / sub;
            cross.clear();
            for (size_t i = 0; i < n; ++i) {
                Pt a = pts[i], b = pts[(i + 1) % n];
                if (a.y == b.y) continue;
                int dir = 1;
                if (a.y > b.y) {
                    std::swap(a, b);
                    dir = -1;
                }
                // The upper end counts and the lower does not, so a corner shared by two edges
                // gives one crossing. Counting it twice would upset the winding and leave streaks.
                if (sy < a.y || sy >= b.y) continue;
                cross.push_back({a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), dir});
            }
            if (cross.size() < 2) continue;
            std::sort(cross.begin(), cross.end(), [](const Cross& p, const Cross& q) { return p.x < q.x; });
            int wind = 0;
            for (size_t i = 0; i + 1 < cross.size(); ++i) {
                wind += cross[i].dir;
                // Any non-zero winding is inside, so either direction of points works and
                // overlapping parts of one outline stay filled.
                if (wind == 0) continue;
                float xa = std::max(cross[i].x, float(x0)), xb = std::min(cross[i + 1].x, float(x1 + 1));
                if (xb <= xa) continue;
                any = true;
                int ia = int(std::floor(xa)), ib = int(std::floor(xb));
                const float k = 1.0f / sub;
                if (ia == ib) {
                    // Adds the span's share to each pixel. A span from 2.25 to 4.5 gives pixel 2
                    // 0.75, pixel 3 a full share and pixel 4 half, all divided by the five rows.
                    acc[size_t(ia - x0)] += (xb - xa) * k;
                } else {
                    acc[size_t(ia - x0)] += (ia + 1 - xa) * k;
                    for (int x = ia + 1; x < ib; ++x) acc[size_t(x - x0)] += k;
                    if (ib <= x1) acc[size_t(ib - x0)] += (xb - ib) * k;
                }
            }
        }
        if (!any) continue;
        for (int x = x0; x <= x1; ++x) {
            float c = acc[size_t(x - x0)];
            if (c > 0.001f) visit(context, x, y, std::min(c, 1.0f));
        }
    }
}

void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgb colour, float alpha)
{
    FillPolygon(img, pts, [colour](float, float) { return colour; }, alpha);
}

std::vector<Pt> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::vector<Pt> Ellipse(float cx, float cy, float rx, float ry, int segments)
{
    std::vector<Pt> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * i / segments;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> ThickLine(Pt a, Pt b, float width)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Points that coincide have no direction, and dividing by the length would fail. The empty
    // list draws nothing, since ScanPolygon skips outlines under three points.
    if (len < 1e-6f) return {};
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

void FillRect(Image& img, float x0, float y0, float x1, float y1, Rgb colour, float alpha)
{
    FillPolygon(img, Rect(x0, y0, x1, y1), colour, alpha);
}

void FillDisc(Image& img, float cx, float cy, float r, Rgb colour, float alpha)
{
    int xa = std::max(0, int(cx - r - 1)), xb = std::min(img.w - 1, int(cx + r + 1));
    int ya = std::max(0, int(cy - r - 1)), yb = std::min(img.h - 1, int(cy + r + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The edge fades over one pixel: with radius 5, a distance of 4.5 is full, 5 is half
            // and 5.5 is empty.
            float cov = Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
            if (cov > 0) img.Blend(x, y, colour, cov * alpha);
        }
}

void DrawLine(Image& img, Pt a, Pt b, float width, Rgb colour, float alpha)
{
    // Lines thinner than 0.7 are drawn at 0.7 and faded instead, so a width of 0.35 gets half the
    // alpha rather than breaking up.
    FillPolygon(img, ThickLine(a, b, std::max(width, 0.7f)), colour, alpha * std::min(1.0f, width / 0.7f));
}

void AddGlow(Image& img, float cx, float cy, float radius, Rgb colour, float strength)
{
    // At three radii the glow has fallen to about 0.0001 of its strength, so the cut-off is
    // invisible. The radius must not be zero.
    float reach = radius * 3.0f;
    int xa = std::max(0, int(cx - reach)), xb = std::min(img.w - 1, int(cx + reach));
    int ya = std::max(0, int(cy - reach)), yb = std::min(img.h - 1, int(cy + reach));
    float inv = 1.0f / (radius * radius);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d2 = (dx * dx + dy * dy) * inv;
            if (d2 > 9.0f) continue;
            float k = std::exp(-d2) * strength;
            img.Add(x, y, colour * k);
        }
}

Rgb Gradient(const std::vector<Stop>& stops, float y)
{
    // Needs at least one stop, sorted by rising y. Outside the stops the end colours continue.
    if (y <= stops.front().y) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (y < stops[i].y) {
            float t = (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y);
            t = t * t * (3 - 2 * t);
            return Mix(stops[i - 1].c, stops[i].c, t);
        }
    return stops.back().c;
}

void FillVertical(Image& img, const std::vector<Stop>& stops, int y0, int y1)
{
    // A negative y1 means down to the bottom. Rows are overwritten, not blended, so this belongs
    // before the shapes drawn on them.
    if (y1 < 0) y1 = img.h;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y) {
        Rgb c = Gradient(stops, y + 0.5f);
        for (int x = 0; x < img.w; ++x) img.at(x, y) = c;
    }
}

void Vignette(Image& img, float strength)
{
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // The brightest point lies a little above the middle. With strength 0.3 the bottom
            // corners keep about 0.77 of their light.
            float dx = (x + 0.5f) / img.w - 0.5f, dy = (y + 0.5f) / img.h - 0.45f;
            float d = dx * dx * 1.2f + dy * dy * 1.6f;
            img.at(x, y) = img.at(x, y) * (1.0f - strength * d);
        }
}

std::vector<uint8_t> ToRgb8(const Image& img)
{
    static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> out(size_t(img.w) * img.h * 3);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // The threshold stands in for rounding. A value of 100.25 rises to 101 in 4 of the 16
            // cells and stays 100 in the rest, so the area averages out right.
            float d = (bayer[y & 3][x & 3] + 0.5f) / 16.0f;
            Rgb c = img.get(x, y);
            float v[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                float s = Clamp01(v[k]) * 255.0f + d;
                out[(size_t(y) * img.w + x) * 3 + k] = uint8_t(std::min(255.0f, std::floor(s)));
            }
        }
    return out;
}
