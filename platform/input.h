// Keyboard, pad, mouse and typed characters, as seen through the events PumpEvents handled.
#pragma once
#include <cstdint>

// Key codes of ReadKeyboard and IsKeyDown (the classic PC scan codes).
enum {
    KEY_ESCAPE = 1, KEY_RETURN = 28, KEY_Z = 44, KEY_X = 45, KEY_C = 46, KEY_A = 30,
    KEY_SPACE = 57, KEY_UP = 200, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_DOWN = 208,
    KEY_NUMPAD8 = 72, KEY_NUMPAD4 = 75, KEY_NUMPAD6 = 77, KEY_NUMPAD2 = 80,
    KEY_LSHIFT = 42, KEY_RSHIFT = 54, KEY_R = 19,
    // The two keys only Japanese keyboards have: ろ left of the right Shift, ¥ left of Backspace.
    KEY_RO = 115, KEY_YEN = 125,
};

// Bits of ReadPadBits.
enum {
    PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 4, PAD_UP = 8,
    PAD_BUTTON1 = 16, PAD_BUTTON2 = 32, PAD_BUTTON3 = 64, PAD_BUTTON4 = 128,
};
enum { PAD1_WITH_KEYBOARD = 0x1001 };

// A key pressed and released again since the previous PumpEvents still reads as down
// until the next one, so a quick tap is never lost between two frames.
int32_t IsKeyDown(int32_t scanCode);
void ReadKeyboard(uint8_t table[256]);                   // 1 where a key is down
int32_t ReadPadBits(int32_t which);                      // pad 1 merged with the keyboard
// Next typed ASCII character, 0 when none is waiting.
char TakeTypedChar();
// Every key press also leaves a stroke: the key's code above, which names where the key sits
// whatever the desktop's layout prints on it, with STROKE_SHIFT added while Shift was held.
// Presses with Ctrl, Alt or GUI held leave none. Kana typed by key position read these.
enum { STROKE_SHIFT = 0x100 };
int32_t TakeKeyStroke();                                 // 0 when none is waiting
void GetMousePosition(int32_t* x, int32_t* y);           // drawing-surface pixels
enum { MOUSE_LEFT = 1, MOUSE_RIGHT = 2 };
int32_t GetMouseButtons();
// Whole notches since the last call (positive away from the user); the rest carries over.
int32_t TakeWheelDelta(int32_t clear);
