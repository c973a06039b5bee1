// The one translation between SDL's key codes and the game's: the classic PC scan codes
// of platform/input.h, and the ASCII character a key types.
#pragma once
#include <SDL.h>

// 0 when the game has no code for the key.
int PcCodeFromScancode(SDL_Scancode scancode);
SDL_Scancode ScancodeFromPcCode(int code);
// The character a key press types with these modifiers (a US keyboard's shift row),
// or 0 for keys that type nothing and presses with Ctrl, Alt or GUI held.
char AsciiFromKey(SDL_Keycode key, Uint16 modifiers);
// The key and shift state that type a character; false for characters no key types.
bool KeyForAscii(char character, SDL_Scancode* scancode, bool* shift);
