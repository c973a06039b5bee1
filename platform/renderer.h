// The renderer and the back buffer it draws into. PlatformStart calls StartRenderer once
// the window is open; PlatformStop calls StopRenderer before the window goes.
#pragma once

// Makes gameRenderer and backBuffer, with the back buffer as the render target: an
// accelerated renderer when the machine has a GPU, else the software renderer, which
// the headless drivers always get unless SDL_RENDER_DRIVER names another. Every failure
// of an accelerated renderer falls back to the software one. False when neither works.
bool StartRenderer(bool headless);
void StopRenderer();
// True while the renderer is SDL's software one, which draws on the CPU into the window's
// own surface.
bool SoftwareRendering();
