// Sending a drawn frame from the back buffer to the window.
#pragma once
#include <SDL.h>

// Sends the frame the back buffer holds; the render target is the window's when called.
// With the software renderer only the part that changed since the last frame sent is
// scaled and sent; an accelerated renderer's window takes the whole frame every time.
void SendFrame();
// The scratch texture of scaled parts goes with its renderer.
void DropPresentScratch();
// The window pixels the last frame sent updated; empty when it sent nothing.
SDL_Rect LastSentArea();
