// Program start-up, the frame loop and shut-down. The loop body is a function of its own
// so the headless tests can drive whole frames.
#pragma once
#include <cstdint>
#include "platform/window.h"

extern int32_t quitRequested;

// 0 after a normal shut-down, -1 when the platform could not start.
int32_t RunGame();

// Start-up through LoadSharedMedia. -1 when PlatformStart failed (nothing else was done).
int32_t StartUp();
// One frame; false when the loop must end (window closed, Escape, quitRequested).
bool RunFrame();
void ShutDown();

void CentreWindow(WindowHandle window);
