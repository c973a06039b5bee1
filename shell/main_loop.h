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

// How long to sleep after a frame that started at startMs and ended at endMs (NowMs values):
// the rest of 15 ms, 0 for a long frame, never more than 15 even across a clock wrap.
int32_t FrameRestMs(int32_t startMs, int32_t endMs);
