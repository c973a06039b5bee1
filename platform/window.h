// Window, screen modes and the frame. Called by the start-up and the main loop; the settings
// code calls the mode setters before PlatformStart, which is the only time they take effect.
#pragma once
#include <cstdint>

typedef void* WindowHandle;

void SetWindowCaption(const char* caption);
void ChangeWindowMode(int32_t windowed);                 // 1 windowed, 0 full screen
void SetScreenFormat(int32_t width, int32_t height, int32_t bits, int32_t hz);
void SetWindowScale(double horizontal, double vertical); // vertical -1.0: same as horizontal
void ChooseFullScreenMode(int32_t mode);                 // 0: keep the desktop's display mode
void AllowWindowResize(int32_t allow, int32_t stretch);

// 0 on success; -1 when the display cannot be set up or another copy of the game already
// runs in this working directory. Nothing else may be called after a failure.
int32_t PlatformStart();
void PlatformStop();

void TargetBackBuffer();
void ClearScreen();
// Shows the 1024 x 768 back buffer scaled into the window; the back buffer keeps its content.
// 0 when the frame repeated the one on screen and nothing was sent.
int32_t PresentFrame();
WindowHandle GetWindowHandle();
void ShowMouseCursor(int32_t show);

// Handles window and input events. Non-zero when the window was closed. While the window
// is not active it waits (the game stands still) until it is active again or closed.
int32_t PumpEvents();
