// Start-up, one frame of the main loop, and shut-down. Every way out of the loop goes
// through ShutDown, so the settings are written however the game ends.
#include "shell/main_loop.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "shell/dispatcher.h"
#include "services/input.h"
#include "shell/opening.h"
#include "services/palette.h"
#include "services/picture_pool.h"
#include "services/settings.h"
#include "shell/shared_media.h"
#include "services/stage_clock.h"

int32_t quitRequested = 0;

static unsigned timerId;

enum { FRAME_MS = 15 };

int32_t FrameRestMs(int32_t startMs, int32_t endMs) {
    // NowMs wraps at 31 bits; the masked difference stays right across a wrap, and a clock
    // that went backwards looks like a very long frame, which sleeps not at all.
    uint32_t elapsed = (static_cast<uint32_t>(endMs) - static_cast<uint32_t>(startMs)) & 0x7fffffffu;
    if (elapsed >= FRAME_MS) return 0;
    return FRAME_MS - static_cast<int32_t>(elapsed);
}

int32_t StartUp() {
    SetWindowCaption("Velmora Ver1.00");
    ChangeWindowMode(1);
    SetScreenFormat(1024, 768, 32, 60);
    // Before the platform starts: the window mode can only be chosen now.
    ReadSettings();
    // The font is asked for first, so that the platform finds it while the window opens.
    SelectFont("ＭＳ ゴシック");
    SetFontPixelSize(24);
    // No thread of the game runs before the platform has started (it may fork).
    if (PlatformStart() != 0) return -1;
    AllowWindowResize(1, 1);
    TargetBackBuffer();
    CentreWindow(GetWindowHandle());
    MakePalette();
    // Text is read over bright pictures as well as dark panels: every string gets an edge.
    SetFontStyleEdged();
    ShowMouseCursor(1);
    SetColourKey(211, 0, 211);
    // The notice stays on the window while the media load.
    PutText(0, 0, "ＮＯＷ ＬＯＡＤＩＮＧ・・・・", palette.white, 0);
    PresentFrame();
    ClearScreen();
    // The sound output opens after the notice, which does not wait for it, and before the
    // timer and the worker start their threads, since opening it may fork too.
    StartSoundOutput();
    TIMECAPS caps = {};
    timeGetDevCaps(&caps, sizeof caps);
    timeBeginPeriod(caps.wPeriodMin);
    timerId = timeSetEvent(10, 0, TimerTick, 0, TIME_PERIODIC);
    // The opening's picture decodes on the worker while the rest loads.
    PreloadOpeningPicture();
    LoadSharedMedia();
    return 0;
}

bool RunFrame() {
    if (PumpEvents() != 0) return false;
    if (IsKeyDown(KEY_ESCAPE) != 0) return false;
    int32_t startMs = NowMs();
    SampleInput();
    SampleMouse();
    frameInput.wheel = TakeWheelDelta(1);
    SceneDispatcher();
    SettlePictures();
    ClearFrameInput();
    // The back buffer keeps its content: screens that only hold a picture rely on it.
    PresentFrame();
    int32_t rest = FrameRestMs(startMs, NowMs());
    if (rest > 0) Sleep(static_cast<uint32_t>(rest));
    return quitRequested != 1;
}

void ShutDown() {
    timeKillEvent(timerId);
    TIMECAPS caps = {};
    timeGetDevCaps(&caps, sizeof caps);
    timeEndPeriod(caps.wPeriodMin);
    ReleaseAllImages();
    ReleaseAllSounds();
    // Before PlatformStop, which lets go of the single-instance lock: a copy started as this
    // one ends must not read the settings this one is about to write.
    WriteSettings();
    PlatformStop();
}

int32_t RunGame() {
    if (StartUp() != 0) return -1;
    while (RunFrame()) {
    }
    ShutDown();
    return 0;
}

void CentreWindow(WindowHandle window) {
    RECT work = {};
    RECT outer = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &outer);
    int x = work.left + (work.right - work.left - (outer.right - outer.left)) / 2;
    int y = work.top + (work.bottom - work.top - (outer.bottom - outer.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}
