// Filled boxes, pixels and triangles on the back buffer, and the blend that applies to
// every kind of drawing.
#include "platform/draw.h"
#include <algorithm>
#include <cmath>
#include "platform/draw_state.h"
#include "platform/frame_record.h"
#include "platform/renderer.h"
#include "platform/sdl_objects.h"

int32_t blendMode = BLEND_NONE;
int32_t blendParameter = 255;
uint8_t colourKey[3] = {0, 0, 0};

uint8_t CurrentAlpha() {
    return blendMode == BLEND_ALPHA ? static_cast<uint8_t>(blendParameter) : 255;
}

void ResetDrawState() {
    blendMode = BLEND_NONE;
    blendParameter = 255;
    colourKey[0] = colourKey[1] = colourKey[2] = 0;
}

uint32_t MakeColour(int32_t red, int32_t green, int32_t blue) {
    auto clamp = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
}

void SetBlend(int32_t mode, int32_t parameter) {
    blendMode = mode == BLEND_ALPHA ? BLEND_ALPHA : BLEND_NONE;
    blendParameter = std::clamp(parameter, 0, 255);
}

void SetColourKey(int32_t red, int32_t green, int32_t blue) {
    colourKey[0] = static_cast<uint8_t>(std::clamp(red, 0, 255));
    colourKey[1] = static_cast<uint8_t>(std::clamp(green, 0, 255));
    colourKey[2] = static_cast<uint8_t>(std::clamp(blue, 0, 255));
}

// A shape's record: values[0-6] its own, [8] the colour, [9] 1 when blended, [10] alpha.
// False when nothing would show.
static bool ShapeOp(DrawOpFunction draw, uint32_t colour, DrawOp* op) {
    if (!gameRenderer) return false;
    uint8_t alpha = CurrentAlpha();
    if (blendMode == BLEND_ALPHA && alpha == 0) return false;
    *op = BlankDrawOp(draw);
    op->values[8] = static_cast<int32_t>(colour & 0xffffff);
    op->values[9] = blendMode == BLEND_ALPHA ? 1 : 0;
    op->values[10] = alpha;
    return true;
}

// Sets the renderer's draw colour and blend as the shape was recorded.
static void ApplyShapeColour(const DrawOp& op) {
    uint32_t colour = static_cast<uint32_t>(op.values[8]);
    SDL_SetRenderDrawBlendMode(gameRenderer, op.values[9] ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, (colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff,
                           static_cast<Uint8>(op.values[10]));
}

// A fill, not SDL_RenderClear: a frame drawn in part clips it, and a clear ignores the clip.
static void DrawClear(const DrawOp&) {
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 255);
    SDL_RenderFillRect(gameRenderer, nullptr);
}

void ClearDrawArea() {
    if (!gameRenderer) return;
    DrawOp op = BlankDrawOp(DrawClear);
    op.covers = 1;
    if (!SkipDrawing(op)) DrawClear(op);
}

// The software renderer fills a blended box one pixel at a time in plain C, the costliest
// drawing in most frames. A copy of a strip of the box's colour with the box's opacity
// takes its vectorised path instead, so that a fade frame stays well within the frame-work
// p99 of 4 ms (BM_FadeFrame; the figures are in docs/performance.md). The result differs
// from the fill's by rounding, at most a step of one in a channel. Strips are kept for the
// few colours the screens blend.
enum { STRIP_HEIGHT = 32, MAX_STRIPS = 8, STRIP_MIN_PIXELS = 64 * 64 };
namespace {
struct ColourStrip {
    SDL_Texture* texture;
    uint32_t colour;
    uint64_t lastUse;
};
}  // namespace
static ColourStrip strips[MAX_STRIPS];
static uint64_t stripClock = 0;

void DropColourStrips() {
    for (ColourStrip& strip : strips) {
        if (strip.texture) SDL_DestroyTexture(strip.texture);
        strip = ColourStrip{nullptr, 0, 0};
    }
}

static SDL_Texture* StripOf(uint32_t colour) {
    ColourStrip* oldest = &strips[0];
    for (ColourStrip& strip : strips) {
        if (strip.texture && strip.colour == colour) {
            strip.lastUse = ++stripClock;
            return strip.texture;
        }
        if (strip.lastUse < oldest->lastUse) oldest = &strip;
    }
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    *oldest = ColourStrip{nullptr, 0, 0};
    SDL_Texture* texture = SDL_CreateTexture(gameRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                             SURFACE_WIDTH, STRIP_HEIGHT);
    if (!texture) return nullptr;
    // Row by row from one row of the colour: a whole strip's pixels would be 128 KB held.
    uint32_t row[SURFACE_WIDTH];
    std::fill(row, row + SURFACE_WIDTH, 0xff000000u | colour);
    for (int32_t y = 0; y < STRIP_HEIGHT; y++) {
        SDL_Rect line{0, y, SURFACE_WIDTH, 1};
        SDL_UpdateTexture(texture, &line, row, SURFACE_WIDTH * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    *oldest = ColourStrip{texture, colour, ++stripClock};
    return texture;
}

// False when the box is left to the renderer's own fill.
static bool BlendBoxFromStrips(const DrawOp& op) {
    const int32_t* v = op.values;
    int32_t x1 = std::max(v[0], 0), y1 = std::max(v[1], 0);
    int32_t x2 = std::min(v[2], int32_t(SURFACE_WIDTH)), y2 = std::min(v[3], int32_t(SURFACE_HEIGHT));
    // At full opacity SDL fills plainly, and a strip would take its slowest copy instead.
    if (!v[4] || !v[9] || v[10] >= 255 || x2 <= x1 || y2 <= y1 || (x2 - x1) * (y2 - y1) < STRIP_MIN_PIXELS || !SoftwareRendering())
        return false;
    SDL_Texture* strip = StripOf(static_cast<uint32_t>(v[8]));
    if (!strip) return false;
    SDL_SetTextureAlphaMod(strip, static_cast<Uint8>(v[10]));
    for (int32_t y = y1; y < y2; y += STRIP_HEIGHT) {
        int32_t height = std::min(int32_t(STRIP_HEIGHT), y2 - y);
        SDL_Rect source{0, 0, x2 - x1, height};
        SDL_Rect destination{x1, y, x2 - x1, height};
        SDL_RenderCopy(gameRenderer, strip, &source, &destination);
    }
    return true;
}

static void DrawBox(const DrawOp& op) {
    if (BlendBoxFromStrips(op)) return;
    ApplyShapeColour(op);
    const int32_t* v = op.values;
    SDL_Rect rect{v[0], v[1], v[2] - v[0], v[3] - v[1]};
    if (v[4]) SDL_RenderFillRect(gameRenderer, &rect);
    else SDL_RenderDrawRect(gameRenderer, &rect);
}

void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    DrawOp op;
    if (x2 <= x1 || y2 <= y1 || !ShapeOp(DrawBox, colour, &op)) return;
    const int32_t values[5] = {x1, y1, x2, y2, filled ? 1 : 0};
    std::copy(values, values + 5, op.values);
    SetDrawOpArea(&op, x1, y1, x2, y2);
    op.covers = filled && !op.values[9] && x1 <= 0 && y1 <= 0 && x2 >= SURFACE_WIDTH && y2 >= SURFACE_HEIGHT;
    if (!SkipDrawing(op)) DrawBox(op);
}

static void DrawPixel(const DrawOp& op) {
    ApplyShapeColour(op);
    SDL_RenderDrawPoint(gameRenderer, op.values[0], op.values[1]);
}

void PlotPixel(int32_t x, int32_t y, uint32_t colour) {
    DrawOp op;
    if (!ShapeOp(DrawPixel, colour, &op)) return;
    op.values[0] = x;
    op.values[1] = y;
    SetDrawOpArea(&op, x, y, x + 1, y + 1);
    if (!SkipDrawing(op)) DrawPixel(op);
}

// Rows of pixels whose centres lie inside the triangle or on its edges, so shared edges
// and blended triangles come out the same on every renderer.
static void FillTriangleSpans(double ax, double ay, double bx, double by, double cx, double cy) {
    double top = std::min({ay, by, cy}), bottom = std::max({ay, by, cy});
    int firstRow = static_cast<int>(std::ceil(top - 0.5));
    int lastRow = static_cast<int>(std::floor(bottom - 0.5));
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, SURFACE_HEIGHT - 1);
    const double xs[3] = {ax, bx, cx}, ys[3] = {ay, by, cy};
    SDL_Rect spans[SURFACE_HEIGHT];
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        double centre = row + 0.5, left = 1e9, right = -1e9;
        for (int e = 0; e < 3; ++e) {
            double x0 = xs[e], y0 = ys[e], x1 = xs[(e + 1) % 3], y1 = ys[(e + 1) % 3];
            if (y0 == y1) {
                if (centre == y0) {
                    left = std::min({left, x0, x1});
                    right = std::max({right, x0, x1});
                }
                continue;
            }
            if (centre < std::min(y0, y1) || centre > std::max(y0, y1)) continue;
            double x = x0 + (centre - y0) * (x1 - x0) / (y1 - y0);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        int firstColumn = static_cast<int>(std::ceil(left - 0.5));
        int lastColumn = static_cast<int>(std::floor(right - 0.5));
        if (lastColumn < firstColumn) continue;
        spans[count++] = SDL_Rect{firstColumn, row, lastColumn - firstColumn + 1, 1};
    }
    if (count > 0) SDL_RenderFillRects(gameRenderer, spans, count);
}

static void DrawTriangle(const DrawOp& op) {
    ApplyShapeColour(op);
    const int32_t* v = op.values;
    if (v[6]) {
        FillTriangleSpans(v[0], v[1], v[2], v[3], v[4], v[5]);
        return;
    }
    SDL_Point corners[4] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[0], v[1]}};
    SDL_RenderDrawLines(gameRenderer, corners, 4);
}

void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  uint32_t colour, int32_t filled) {
    DrawOp op;
    if (!ShapeOp(DrawTriangle, colour, &op)) return;
    const int32_t values[7] = {x1, y1, x2, y2, x3, y3, filled ? 1 : 0};
    std::copy(values, values + 7, op.values);
    // Edges and spans stay within the corners' pixels; one more on each side is room to spare.
    SetDrawOpArea(&op, std::min({x1, x2, x3}) - 1, std::min({y1, y2, y3}) - 1, std::max({x1, x2, x3}) + 2,
                  std::max({y1, y2, y3}) + 2);
    if (!SkipDrawing(op)) DrawTriangle(op);
}
