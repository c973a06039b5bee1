// The software renderer's window surface keeps what it was last sent, so a frame only
// needs its changed part scaled and handed to the window system. At full screen on a 4K
// desktop a whole frame is 25 MB to scale and send; a moving menu focus is a few hundred
// KB. An accelerated renderer's window buffers are swapped rather than kept, and it is
// sent the whole frame.
#include "platform/present.h"
#include <algorithm>
#include <numeric>
#include "platform/frame_record.h"
#include "platform/renderer.h"
#include "platform/sdl_objects.h"

static SDL_Texture* scratch = nullptr;     // a scaled part with its border, before the window
static int scratchWidth = 0, scratchHeight = 0;
static SDL_Rect sentArea{0, 0, 0, 0};      // where the last frame landed, in a window of
static int sentWidth = 0, sentHeight = 0;  // this size
static SDL_Rect lastSent{0, 0, 0, 0};

void DropPresentScratch() {
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchWidth = scratchHeight = 0;
    sentArea = SDL_Rect{0, 0, 0, 0};
    sentWidth = sentHeight = 0;
    lastSent = SDL_Rect{0, 0, 0, 0};
}

SDL_Rect LastSentArea() { return lastSent; }

// The frame, after black bars beside or above and below it where the window does not
// already hold them.
static void SendWhole(const SDL_Rect& area, int width, int height, bool withBars) {
    SDL_Rect bars[4] = {{0, 0, area.x, height},
                        {area.x + area.w, 0, width - area.x - area.w, height},
                        {0, 0, width, area.y},
                        {0, area.y + area.h, width, height - area.y - area.h}};
    SDL_Rect shown[4];
    int count = 0;
    for (const SDL_Rect& bar : bars)
        if (withBars && bar.w > 0 && bar.h > 0) shown[count++] = bar;
    if (count > 0) {
        SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 255);
        SDL_RenderFillRects(gameRenderer, shown, count);
    }
    SDL_RenderCopy(gameRenderer, backBuffer, nullptr, &area);
    SDL_RenderPresent(gameRenderer);
    lastSent = SDL_Rect{0, 0, width, height};
}

static bool ScratchOfAtLeast(int width, int height) {
    if (scratch && scratchWidth >= width && scratchHeight >= height) return true;
    if (scratch) SDL_DestroyTexture(scratch);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(backBuffer, &format, nullptr, nullptr, nullptr);
    width = std::max(width, scratchWidth);
    height = std::max(height, scratchHeight);
    scratch = SDL_CreateTexture(gameRenderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    scratchWidth = scratch ? width : 0;
    scratchHeight = scratch ? height : 0;
    if (scratch) SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    return scratch != nullptr;
}

// Scales the changed part into the window: false when sending the whole frame is better.
// A scaled pixel near the part's edge blends in surface pixels beyond it, so the part is
// scaled with a border into the scratch texture and only its inside goes to the window.
// Its edges are whole multiples of the shortest run of surface pixels that scales to a
// whole number of window pixels; the scaling then steps exactly as the whole frame's does.
static bool ScalePart(const SDL_Rect& changed, const SDL_Rect& area, SDL_Rect* shown) {
    const int unitX = SURFACE_WIDTH / std::gcd(SURFACE_WIDTH, area.w);
    const int unitY = SURFACE_HEIGHT / std::gcd(SURFACE_HEIGHT, area.h);
    auto down = [](int value, int unit) { return value / unit * unit; };
    auto up = [](int value, int unit) { return (value + unit - 1) / unit * unit; };
    // A window pixel blends the two surface pixels either side of where it samples, so the
    // pixels one beyond the change may show it too.
    const int left = down(std::max(changed.x - 1, 0), unitX);
    const int right = std::min(up(changed.x + changed.w + 1, unitX), SURFACE_WIDTH);
    const int top = down(std::max(changed.y - 1, 0), unitY);
    const int bottom = std::min(up(changed.y + changed.h + 1, unitY), SURFACE_HEIGHT);
    const int borderX = up(2, unitX), borderY = up(2, unitY);
    const int outerLeft = std::max(left - borderX, 0), outerRight = std::min(right + borderX, SURFACE_WIDTH);
    const int outerTop = std::max(top - borderY, 0), outerBottom = std::min(bottom + borderY, SURFACE_HEIGHT);
    auto windowX = [&](int x) { return static_cast<int>(static_cast<long>(x) * area.w / SURFACE_WIDTH); };
    auto windowY = [&](int y) { return static_cast<int>(static_cast<long>(y) * area.h / SURFACE_HEIGHT); };
    *shown = SDL_Rect{area.x + windowX(left), area.y + windowY(top), windowX(right) - windowX(left),
                      windowY(bottom) - windowY(top)};
    // Past half the frame the scratch copy costs more than it saves.
    if (2L * shown->w * shown->h > static_cast<long>(area.w) * area.h) return false;
    const int scaledWidth = windowX(outerRight) - windowX(outerLeft);
    const int scaledHeight = windowY(outerBottom) - windowY(outerTop);
    if (!ScratchOfAtLeast(scaledWidth, scaledHeight)) return false;
    SDL_Rect source{outerLeft, outerTop, outerRight - outerLeft, outerBottom - outerTop};
    SDL_Rect scaled{0, 0, scaledWidth, scaledHeight};
    SDL_SetRenderTarget(gameRenderer, scratch);
    SDL_RenderCopy(gameRenderer, backBuffer, &source, &scaled);
    SDL_SetRenderTarget(gameRenderer, nullptr);
    SDL_Rect inside{windowX(left) - windowX(outerLeft), windowY(top) - windowY(outerTop), shown->w, shown->h};
    SDL_RenderCopy(gameRenderer, scratch, &inside, shown);
    return true;
}

// Unscaled, each part of a frame drawn in part goes to the window on its own: the clock at
// one edge and the gauge at another would otherwise send the whole span between them.
static bool SendParts(const SDL_Rect& changed, const SDL_Rect& area) {
    SDL_Rect parts[MAX_CHANGED_PARTS];
    int32_t count = ChangedParts(parts);
    if (count <= 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        SDL_Rect shown{area.x + parts[i].x, area.y + parts[i].y, parts[i].w, parts[i].h};
        SDL_RenderCopy(gameRenderer, backBuffer, &parts[i], &shown);
        parts[i] = shown;
    }
    SDL_RenderFlush(gameRenderer);
    lastSent = SDL_Rect{area.x + changed.x, area.y + changed.y, changed.w, changed.h};
    return SDL_UpdateWindowSurfaceRects(gameWindow, parts, count) == 0;
}

// False when the part could not be sent on its own.
static bool SendPart(const SDL_Rect& changed, const SDL_Rect& area) {
    SDL_Rect shown{0, 0, 0, 0};
    lastSent = shown;
    if (changed.w <= 0 || changed.h <= 0) return true;
    if (area.w == SURFACE_WIDTH && area.h == SURFACE_HEIGHT) {
        if (SendParts(changed, area)) return true;
        shown = SDL_Rect{area.x + changed.x, area.y + changed.y, changed.w, changed.h};
        SDL_RenderCopy(gameRenderer, backBuffer, &changed, &shown);
    } else if (!ScalePart(changed, area, &shown)) {
        return false;
    }
    SDL_RenderFlush(gameRenderer);
    lastSent = shown;
    return SDL_UpdateWindowSurfaceRects(gameWindow, &shown, 1) == 0;
}

void SendFrame() {
    SDL_Rect area = LetterboxRect();
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(gameWindow, &width, &height);
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    // The software renderer's window surface keeps what it was sent, bars included, for as
    // long as the window keeps its size; an accelerated renderer's buffers keep nothing.
    bool kept = SoftwareRendering() && width == sentWidth && height == sentHeight &&
                SDL_RectEquals(&area, &sentArea);
    SDL_Rect changed = kept ? ChangedArea() : SDL_Rect{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
    bool whole = changed.w == SURFACE_WIDTH && changed.h == SURFACE_HEIGHT;
    if (whole || !SendPart(changed, area)) SendWhole(area, width, height, !kept);
    sentArea = area;
    sentWidth = width;
    sentHeight = height;
}
