// The platform's own picture of the keyboard, mouse and pads, kept up to date by PumpEvents.
#pragma once
#include <SDL.h>
#include <cstdint>

// Called at the start of each pump, before its events.
void StartInputPump();
void HandleInputEvent(const SDL_Event& event);
// Ctrl+V and dropped files, for outside_text.h; it takes what the event owns.
void NoteOutsideTextEvent(const SDL_Event& event);
// Forgets held keys and buttons (the window lost focus: their releases go elsewhere).
void ReleaseHeldInput();
void ResetPlatformInput();

// Game pads and joysticks (pads.cpp). OpenPads starts SDL's game-controller subsystem and
// opens pad 1 and joystick 1; PumpEvents calls it once, at its second call.
void OpenPads();
void ClosePads();
void HandlePadEvent(const SDL_Event& event);
int32_t PadBits();                          // pad 1's directions and buttons 1-4
void ResetVirtualDevices();
