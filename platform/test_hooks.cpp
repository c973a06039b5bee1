// The tests' way in: input pushed as the same SDL events a player's devices produce,
// the back buffer read back, and a clean slate for a second start in one process.
#include "platform/test_hooks.h"
#include "platform/draw_state.h"
#include "platform/frame_record.h"
#include "platform/input.h"
#include "platform/input_state.h"
#include "platform/keymap.h"
#include "platform/outside_text.h"
#include "platform/present.h"
#include "platform/renderer.h"
#include "platform/resource_lookup.h"
#include "platform/sdl_objects.h"
#include "platform/text_internal.h"
#include "platform/timer_internal.h"
#include "platform/window.h"
#include "platform/window_internal.h"

// Turns test calls into queued SDL events, and reads the back buffer or the window surface back as
// 0x00RRGGBB pixels. The push functions share the state below: a modifier pressed through
// PushKeyDown is stamped on later key events until PushKeyUp clears it, and button events carry
// the last pushed mouse position, so a move has to come before its click. ReadBackPixel and
// ReadBackBuffer flush drawing first, borrow the render target and then put the previous one back.
static Uint16 pushedModifiers = 0;
static int lastMouseWindowX = 0, lastMouseWindowY = 0;

static Uint32 WindowId() { return gameWindow ? SDL_GetWindowID(gameWindow) : 0; }

// Gives 0 for a key that is no modifier, which leaves pushedModifiers unchanged in both
// PushKeyDown and PushKeyUp.
static Uint16 ModifierOf(int code) {
    switch (code) {
        case 42: return KMOD_LSHIFT;
        case 54: return KMOD_RSHIFT;
        case 29: return KMOD_LCTRL;
        case 157: return KMOD_RCTRL;
        case 56: return KMOD_LALT;
        case 184: return KMOD_RALT;
        default: return 0;
    }
}

// Pushing an event does not change SDL's own keyboard state, so the modifiers have to travel
// inside the event.
static void PushKey(SDL_Scancode scancode, bool down, Uint16 modifiers) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void PushKeyDown(int32_t scanCode) {
    // Updated before the push, so a Shift press already carries its own modifier bit; PushKeyUp
    // clears the bit first, so the release no longer does.
    pushedModifiers |= ModifierOf(scanCode);
    PushKey(ScancodeFromPcCode(scanCode), true, pushedModifiers);
}

void PushKeyUp(int32_t scanCode) {
    pushedModifiers &= ~ModifierOf(scanCode);
    PushKey(ScancodeFromPcCode(scanCode), false, pushedModifiers);
}

void PushTypedText(const char* ascii) {
    for (const char* c = ascii; c && *c; ++c) {
        SDL_Scancode scancode;
        bool shift;
        // A character without a key is skipped and the rest of the text still goes in.
        if (!KeyForAscii(*c, &scancode, &shift)) continue;
        // The shift applies to this one press and release: no Shift key event is sent and
        // pushedModifiers stays as it was.
        Uint16 modifiers = pushedModifiers | (shift ? KMOD_LSHIFT : 0);
        PushKey(scancode, true, modifiers);
        PushKey(scancode, false, modifiers);
    }
}

void PutClipboardTextForTest(const char* utf8) { SDL_SetClipboardText(utf8); }

void PushDroppedFile(const char* path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path);
    event.drop.windowID = WindowId();
    SDL_PushEvent(&event);
}

void PushMouseMove(int32_t x, int32_t y) {
    // In a 512 x 384 window, surface x 100 and 101 both land on window x 50, which maps back to
    // 101.
    SurfaceToWindow(x, y, &lastMouseWindowX, &lastMouseWindowY);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = lastMouseWindowX;
    event.motion.y = lastMouseWindowY;
    SDL_PushEvent(&event);
}

void PushMouseButton(int32_t button, int32_t down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    // Any value other than MOUSE_RIGHT is sent as the left button.
    event.button.button = button == MOUSE_RIGHT ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = lastMouseWindowX;
    event.button.y = lastMouseWindowY;
    SDL_PushEvent(&event);
}

void PushWheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    // The whole-notch field truncates toward zero: 0.5 gives 0 here, and only preciseY keeps the
    // fraction.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void PushWindowClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

void LoseRenderTargetsForTest() {
    if (!gameRenderer) return;
    // Flushed first so that drawing requested before the loss is wiped with the rest instead of
    // landing on the cleared buffer.
    FlushDrawing();
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, backBuffer);
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, previous);
    SDL_Event event{};
    event.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&event);
}

void LastSentWindowArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    SDL_Rect area = LastSentArea();
    *x = area.x;
    *y = area.y;
    *width = area.w;
    *height = area.h;
}

bool ReadWindowPixels(uint32_t* pixels, int32_t capacity, int32_t* width, int32_t* height) {
    SDL_Surface* surface = SoftwareRendering() ? SDL_GetWindowSurface(gameWindow) : nullptr;
    // The capacity counts pixels, not bytes; on false, neither the pixels nor the sizes are
    // written.
    if (!surface || surface->w * surface->h > capacity) return false;
    *width = surface->w;
    *height = surface->h;
    // Source rows may be padded, hence the surface's pitch; the output rows are packed, four bytes
    // a pixel.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels, surface->w * 4);
    for (int32_t i = 0; i < surface->w * surface->h; ++i) pixels[i] &= 0xffffff;
    return true;
}

void SendWholeNextFrame() { RequestPresent(); }

uint32_t ReadBackPixel(int32_t x, int32_t y) {
    // Outside the surface or without a renderer the answer is 0, the same as a black pixel.
    if (!gameRenderer || x < 0 || y < 0 || x >= SURFACE_WIDTH || y >= SURFACE_HEIGHT) return 0;
    FlushDrawing();
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, backBuffer);
    SDL_Rect one{x, y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(gameRenderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(gameRenderer, previous);
    return pixel & 0xffffff;
}

void ReadBackBuffer(uint32_t* pixels) {
    if (!pixels) return;
    // Without a renderer the caller still gets a fully written, black buffer.
    if (!gameRenderer) {
        for (int i = 0; i < SURFACE_WIDTH * SURFACE_HEIGHT; ++i) pixels[i] = 0;
        return;
    }
    FlushDrawing();
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, backBuffer);
    SDL_RenderReadPixels(gameRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, SURFACE_WIDTH * 4);
    SDL_SetRenderTarget(gameRenderer, previous);
    for (int i = 0; i < SURFACE_WIDTH * SURFACE_HEIGHT; ++i) pixels[i] &= 0xffffff;
}

void ResetPlatformForTests() {
    PlatformStop();
    KillAllTimers();
    ResetWindowSettings();
    ResetEventState();
    ResetPlatformInput();
    ResetOutsideText();
    ResetVirtualDevices();
    ResetDrawState();
    ResetTextSettings();
    ForgetTestResources();
    UseSystemClock();
    pushedModifiers = 0;
    lastMouseWindowX = lastMouseWindowY = 0;
}
