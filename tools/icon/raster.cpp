// The rasteriser behind the PNG icons: every pixel is sampled 8 x 8 times and the shapes are
// painted over each sample with plain source-over, as an SVG renderer would.
#include "raster.h"
#include <png.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

struct Rgba {
    float r, g, b, a;   // 0-1, not premultiplied
};

static Rgba StopColour(const Stop& s) {
    return {((s.rgb >> 16) & 255) / 255.0f, ((s.rgb >> 8) & 255) / 255.0f, (s.rgb & 255) / 255.0f, s.opacity};
}

// Turns the position into a distance t along the gradient, then mixes the two stops around it. A
// flat paint keeps t at 0. The stops must not be empty and their offsets must not fall.
static Rgba PaintAt(const Paint& p, float x, float y) {
    float t = 0;
    if (p.kind == PAINT_LINEAR) {
        float dx = p.x1 - p.x0, dy = p.y1 - p.y0;
        float len2 = dx * dx + dy * dy;
        // Projects the point onto the gradient line. For a vertical gradient from 8 to 248, y =
        // 128 gives 120 * 240 / 57600 = 0.5. Points off either end give t below 0 or above 1 and
        // take the end stop's colour.
        t = len2 > 0 ? ((x - p.x0) * dx + (y - p.y0) * dy) / len2 : 0;
    } else if (p.kind == PAINT_RADIAL) {
        t = p.r > 0 ? std::hypot(x - p.x0, y - p.y0) / p.r : 0;
    }
    const std::vector<Stop>& stops = p.stops;
    if (t <= stops.front().offset) return StopColour(stops.front());
    for (size_t i = 1; i < stops.size(); ++i) {
        // Finds the first stop at or past t. Two stops with one offset make a hard edge: t equal
        // to it takes the first one's colour, and anything larger mixes from the second.
        if (t > stops[i].offset) continue;
        Rgba a = StopColour(stops[i - 1]), b = StopColour(stops[i]);
        float span = stops[i].offset - stops[i - 1].offset;
        float k = span > 0 ? (t - stops[i - 1].offset) / span : 1;
        return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    }
    return StopColour(stops.back());
}

static bool Inside(const Shape& s, float x, float y) {
    switch (s.kind) {
        case SHAPE_CIRCLE:
            return std::hypot(x - s.x0, y - s.y0) <= s.r;
        case SHAPE_ROUND_RECT: {
            if (x < s.x0 || x > s.x1 || y < s.y0 || y > s.y1) return false;
            // Pulls the point to the nearest spot of the rectangle shrunk by r. With corners 8 and
            // 248 and r 44, (10, 10) goes to (52, 52), 59.4 away, and is outside; (10, 128) is 42
            // away and inside. r must not exceed half the shorter side, since clamp needs its low
            // bound no higher than its high one.
            float cx = std::clamp(x, s.x0 + s.r, s.x1 - s.r);
            float cy = std::clamp(y, s.y0 + s.r, s.y1 - s.r);
            return std::hypot(x - cx, y - cy) <= s.r;
        }
        case SHAPE_POLYGON: {
            // Even-odd crossings; the icon's polygons are all convex anyway.
            bool in = false;
            size_t n = s.points.size() / 2;
            // j trails i and starts at the last point, which closes the outline.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                float xi = s.points[2 * i], yi = s.points[2 * i + 1];
                float xj = s.points[2 * j], yj = s.points[2 * j + 1];
                // A horizontal edge fails the first test, so the division never sees yj equal to
                // yi. Having > on both sides counts a vertex shared by a rising pair of edges
                // once.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        }
    }
    return false;
}

// Returns rows from the top, four bytes a pixel in RGBA order with straight alpha. Needs a
// positive size and at least one shape.
std::vector<uint8_t> RenderIcon(const std::vector<Shape>& shapes, int size) {
    const int SAMPLES = 8;
    std::vector<uint8_t> out(size_t(size) * size * 4);
    const float scale = float(ICON_CANVAS) / size;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Premultiplied sums over the samples, so edges fade in alpha, not to black.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Samples sit at the centres of an 8 x 8 grid: at size 16 a pixel spans 16
                    // canvas units and its samples lie at 1, 3, 5 up to 15.
                    float x = (px + (sx + 0.5f) / SAMPLES) * scale;
                    float y = (py + (sy + 0.5f) / SAMPLES) * scale;
                    // A sample off the tile adds nothing but still counts among the 64 that alpha
                    // is divided by.
                    if (!Inside(shapes.front(), x, y)) continue;
                    Rgba d = {0, 0, 0, 0};
                    for (const Shape& s : shapes) {
                        if (!Inside(s, x, y)) continue;
                        Rgba c = PaintAt(s.paint, x, y);
                        float outA = c.a + d.a * (1 - c.a);
                        // Both layers are fully transparent here, and the divisions below would be
                        // by zero.
                        if (outA <= 0) continue;
                        d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / outA;
                        d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / outA;
                        d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / outA;
                        d.a = outA;
                    }
                    r += d.r * d.a, g += d.g * d.a, b += d.b * d.a, a += d.a;
                }
            uint8_t* p = &out[(size_t(py) * size + px) * 4];
            // The buffer starts zeroed, so an uncovered pixel stays transparent.
            if (a <= 0) continue;
            // Dividing by the summed alpha restores the straight colour: 32 opaque samples of full
            // red give red 255 and alpha 128. The min stops rounding error from passing 255 and
            // wrapping in the byte.
            p[0] = uint8_t(std::lround(std::min(1.0f, r / a) * 255));
            p[1] = uint8_t(std::lround(std::min(1.0f, g / a) * 255));
            p[2] = uint8_t(std::lround(std::min(1.0f, b / a) * 255));
            p[3] = uint8_t(std::lround(a / (SAMPLES * SAMPLES) * 255));
        }
    return out;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in the calls below by jumping back to this setjmp, which then
    // returns nonzero and enters the cleanup. The null tests come first because png_jmpbuf needs a
    // valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &rgba[size_t(y) * size * 4]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
