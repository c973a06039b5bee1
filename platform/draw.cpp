// Filled boxes, pixels and triangles on the back buffer, and the blend that applies to
// every kind of drawing.
#include "platform/draw.h"
#include <algorithm>
#include <cmath>
#include "platform/draw_state.h"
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

// Sets the renderer's draw colour and blend for one shape; false when nothing would show.
static bool PrepareShape(uint32_t colour) {
    if (!gameRenderer) return false;
    uint8_t alpha = CurrentAlpha();
    if (blendMode == BLEND_ALPHA && alpha == 0) return false;
    SDL_SetRenderDrawBlendMode(gameRenderer,
                               blendMode == BLEND_ALPHA ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, (colour >> 16) & 0xff, (colour >> 8) & 0xff,
                           colour & 0xff, alpha);
    return true;
}

void ClearDrawArea() {
    if (!gameRenderer) return;
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gameRenderer);
}

void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    if (x2 <= x1 || y2 <= y1 || !PrepareShape(colour)) return;
    SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
    if (filled) SDL_RenderFillRect(gameRenderer, &rect);
    else SDL_RenderDrawRect(gameRenderer, &rect);
}

void PlotPixel(int32_t x, int32_t y, uint32_t colour) {
    if (!PrepareShape(colour)) return;
    SDL_RenderDrawPoint(gameRenderer, x, y);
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

void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  uint32_t colour, int32_t filled) {
    if (!PrepareShape(colour)) return;
    if (filled) {
        FillTriangleSpans(x1, y1, x2, y2, x3, y3);
        return;
    }
    SDL_Point corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}};
    SDL_RenderDrawLines(gameRenderer, corners, 4);
}
