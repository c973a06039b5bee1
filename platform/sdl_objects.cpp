// Owner of the SDL objects shared inside the platform, and the window-to-surface mapping
// that presenting and the mouse must agree on.
#include "platform/sdl_objects.h"
#include <cmath>

SDL_Window* gameWindow = nullptr;
SDL_Renderer* gameRenderer = nullptr;
SDL_Texture* backBuffer = nullptr;
bool audioOpen = false;

SDL_Rect LetterboxRect() {
    int width = SURFACE_WIDTH, height = SURFACE_HEIGHT;
    // The window's own size: the renderer's output size would be the back buffer's
    // whenever it is the render target.
    if (gameWindow) SDL_GetWindowSizeInPixels(gameWindow, &width, &height);
    if (width <= 0 || height <= 0) return SDL_Rect{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
    SDL_Rect rect;
    // Integer cross-multiplication keeps a 4:3 window exactly filled.
    if (static_cast<long>(width) * SURFACE_HEIGHT <= static_cast<long>(height) * SURFACE_WIDTH) {
        rect.w = width;
        rect.h = static_cast<int>(static_cast<long>(width) * SURFACE_HEIGHT / SURFACE_WIDTH);
    } else {
        rect.h = height;
        rect.w = static_cast<int>(static_cast<long>(height) * SURFACE_WIDTH / SURFACE_HEIGHT);
    }
    if (rect.w < 1) rect.w = 1;
    if (rect.h < 1) rect.h = 1;
    rect.x = (width - rect.w) / 2;
    rect.y = (height - rect.h) / 2;
    return rect;
}

// A window pixel stands for the surface pixel under its centre, so the mapping never
// drifts by one at fractional scales. Points in the black bars map outside 0-1023.
void WindowToSurface(int windowX, int windowY, int* x, int* y) {
    SDL_Rect rect = LetterboxRect();
    *x = static_cast<int>(std::floor((windowX + 0.5 - rect.x) * SURFACE_WIDTH / rect.w));
    *y = static_cast<int>(std::floor((windowY + 0.5 - rect.y) * SURFACE_HEIGHT / rect.h));
}

void SurfaceToWindow(int x, int y, int* windowX, int* windowY) {
    SDL_Rect rect = LetterboxRect();
    *windowX = static_cast<int>(std::floor((x + 0.5) * rect.w / SURFACE_WIDTH)) + rect.x;
    *windowY = static_cast<int>(std::floor((y + 0.5) * rect.h / SURFACE_HEIGHT)) + rect.y;
}
