// The Windows user-interface calls the game makes, over SDL: the work area, the window's
// outer rectangle and its placement, and the decimal formatting behind wsprintfA.
#include "platform/win32.h"
#include <cstdarg>
#include <cstdio>
#include "platform/sdl_objects.h"

int SystemParametersInfoA(unsigned action, unsigned, void* out, unsigned) {
    if (action != SPI_GETWORKAREA || !out || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    int display = gameWindow ? SDL_GetWindowDisplayIndex(gameWindow) : 0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return 0;
    auto* area = static_cast<RECT*>(out);
    *area = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return 1;
}

// Frame sizes the window manager added around the client area (0 where it tells none).
static void Borders(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
    *top = *left = *bottom = *right = 0;
    if (SDL_GetWindowBordersSize(window, top, left, bottom, right) != 0) *top = *left = *bottom = *right = 0;
}

int GetWindowRect(WindowHandle window, RECT* rect) {
    if (!window || window != gameWindow || !rect) return 0;
    int x, y, width, height, top, left, bottom, right;
    SDL_GetWindowPosition(gameWindow, &x, &y);
    SDL_GetWindowSize(gameWindow, &width, &height);
    Borders(gameWindow, &top, &left, &bottom, &right);
    *rect = RECT{x - left, y - top, x + width + right, y + height + bottom};
    return 1;
}

int SetWindowPos(WindowHandle window, WindowHandle, int x, int y, int cx, int cy, unsigned flags) {
    if (!window || window != gameWindow) return 0;
    // Full screen has no position of its own.
    if (SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_FULLSCREEN) return 1;
    int top, left, bottom, right;
    Borders(gameWindow, &top, &left, &bottom, &right);
    if (!(flags & SWP_NOSIZE) && cx - left - right > 0 && cy - top - bottom > 0)
        SDL_SetWindowSize(gameWindow, cx - left - right, cy - top - bottom);
    SDL_SetWindowPosition(gameWindow, x + left, y + top);
    return 1;
}

int FormatBounded(char* out, size_t size, const char* format, ...) {
    if (!out || size == 0) return 0;
    if (!format) {
        out[0] = '\0';
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(out, size, format, arguments);
    va_end(arguments);
    if (length < 0) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(length) < size ? length : static_cast<int>(size) - 1;
}
