// The SDL objects the platform's files share. Only platform/*.cpp include this; the game
// sees none of it.
#pragma once
#include <SDL.h>

extern SDL_Window* gameWindow;
extern SDL_Renderer* gameRenderer;
// The persistent 1024 x 768 drawing surface; the renderer's target between presents.
extern SDL_Texture* backBuffer;
extern bool audioOpen;           // false: sounds load and play silently

constexpr int SURFACE_WIDTH = 1024, SURFACE_HEIGHT = 768;

// Where the back buffer lands in the window: scaled to fit, centred, aspect kept.
SDL_Rect LetterboxRect();
// Window pixels to drawing-surface pixels and back (the nearest window pixel).
void WindowToSurface(int windowX, int windowY, int* x, int* y);
void SurfaceToWindow(int x, int y, int* windowX, int* windowY);
