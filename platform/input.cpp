// Keyboard, mouse and typed characters as the game reads them. The state comes only from
// the events PumpEvents handles, so the game sees one consistent picture per frame.
#include "platform/input.h"
#include <cmath>
#include <cstring>
#include "platform/input_state.h"
#include "platform/keymap.h"
#include "platform/sdl_objects.h"

enum { TYPED_LIMIT = 256 };
static uint8_t keysDown[256];
// Keys and buttons pressed since the last pump: a tap that went down and up between two
// frames still reads as down for one frame instead of being lost.
static uint8_t keysTapped[256];
static int32_t mouseButtons = 0, buttonsTapped = 0;
static int mouseWindowX = 0, mouseWindowY = 0;
static double wheelNotches = 0.0;
static char typed[TYPED_LIMIT];
static int typedHead = 0, typedCount = 0;
static int32_t strokes[TYPED_LIMIT];
static int strokeHead = 0, strokeCount = 0;

static void QueueTyped(char character) {
    if (typedCount == TYPED_LIMIT) return;
    typed[(typedHead + typedCount) % TYPED_LIMIT] = character;
    typedCount++;
}

static void QueueStroke(int code, Uint16 modifiers) {
    if (code <= 0 || strokeCount == TYPED_LIMIT || (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    strokes[(strokeHead + strokeCount) % TYPED_LIMIT] = code | ((modifiers & KMOD_SHIFT) ? STROKE_SHIFT : 0);
    strokeCount++;
}

static int32_t ButtonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return MOUSE_LEFT;
    if (button == SDL_BUTTON_RIGHT) return MOUSE_RIGHT;
    if (button == SDL_BUTTON_MIDDLE) return 4;
    return 0;
}

void HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            int code = PcCodeFromScancode(event.key.keysym.scancode);
            if (code > 0) keysDown[code] = keysTapped[code] = 1;
            QueueStroke(code, event.key.keysym.mod);
            // Characters come from the keys themselves, so an input method that is
            // switched on in the desktop cannot swallow or compose them.
            char character = AsciiFromKey(event.key.keysym.sym, event.key.keysym.mod);
            if (character) QueueTyped(character);
            break;
        }
        case SDL_KEYUP: {
            int code = PcCodeFromScancode(event.key.keysym.scancode);
            if (code > 0) keysDown[code] = 0;
            break;
        }
        case SDL_MOUSEMOTION:
            mouseWindowX = event.motion.x;
            mouseWindowY = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouseButtons |= ButtonBit(event.button.button);
            buttonsTapped |= ButtonBit(event.button.button);
            mouseWindowX = event.button.x;
            mouseWindowY = event.button.y;
            break;
        case SDL_MOUSEBUTTONUP:
            mouseButtons &= ~ButtonBit(event.button.button);
            mouseWindowX = event.button.x;
            mouseWindowY = event.button.y;
            break;
        case SDL_MOUSEWHEEL: {
            double amount = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            wheelNotches += amount;
            break;
        }
        default:
            break;
    }
}

void StartInputPump() {
    std::memset(keysTapped, 0, sizeof keysTapped);
    buttonsTapped = 0;
}

void ReleaseHeldInput() {
    std::memset(keysDown, 0, sizeof keysDown);
    mouseButtons = 0;
    StartInputPump();
}

void ResetPlatformInput() {
    ReleaseHeldInput();
    mouseWindowX = mouseWindowY = 0;
    wheelNotches = 0.0;
    typedHead = typedCount = 0;
    strokeHead = strokeCount = 0;
}

int32_t IsKeyDown(int32_t scanCode) {
    if (scanCode < 0 || scanCode > 255) return 0;
    return keysDown[scanCode] | keysTapped[scanCode];
}

void ReadKeyboard(uint8_t table[256]) {
    for (int i = 0; i < 256; ++i) table[i] = keysDown[i] | keysTapped[i];
}

int32_t ReadPadBits(int32_t which) {
    int32_t bits = 0;
    uint8_t keys[256];
    ReadKeyboard(keys);
    if (which & 0x1000) {
        if (keys[KEY_DOWN] || keys[KEY_NUMPAD2]) bits |= PAD_DOWN;
        if (keys[KEY_LEFT] || keys[KEY_NUMPAD4]) bits |= PAD_LEFT;
        if (keys[KEY_RIGHT] || keys[KEY_NUMPAD6]) bits |= PAD_RIGHT;
        if (keys[KEY_UP] || keys[KEY_NUMPAD8]) bits |= PAD_UP;
        if (keys[KEY_Z]) bits |= PAD_BUTTON1;
        if (keys[KEY_X]) bits |= PAD_BUTTON2;
        if (keys[KEY_C]) bits |= PAD_BUTTON3;
        if (keys[KEY_A]) bits |= PAD_BUTTON4;
    }
    if (which & 0x0001) bits |= PadBits();
    return bits;
}

char TakeTypedChar() {
    if (typedCount == 0) return 0;
    char character = typed[typedHead];
    typedHead = (typedHead + 1) % TYPED_LIMIT;
    typedCount--;
    return character;
}

int32_t TakeKeyStroke() {
    if (strokeCount == 0) return 0;
    int32_t stroke = strokes[strokeHead];
    strokeHead = (strokeHead + 1) % TYPED_LIMIT;
    strokeCount--;
    return stroke;
}

void GetMousePosition(int32_t* x, int32_t* y) {
    int surfaceX, surfaceY;
    WindowToSurface(mouseWindowX, mouseWindowY, &surfaceX, &surfaceY);
    if (x) *x = surfaceX;
    if (y) *y = surfaceY;
}

int32_t GetMouseButtons() { return mouseButtons | buttonsTapped; }

int32_t TakeWheelDelta(int32_t clear) {
    // A hair of tolerance so that fractions adding up to a notch count as one.
    double whole = std::trunc(wheelNotches + (wheelNotches > 0 ? 1e-6 : -1e-6));
    if (clear) wheelNotches -= whole;
    return static_cast<int32_t>(whole);
}
