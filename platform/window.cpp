// The window, the screen mode and the frame: PlatformStart brings up SDL, the window and
// the renderer; PresentFrame scales the back buffer into the window.
#include "platform/window.h"
#include <cmath>
#include <cstring>
#include <string>
#include "platform/cp932.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/frame_record.h"
#include "platform/input_state.h"
#include "platform/worker.h"
#include "platform/instance_lock.h"
#include "platform/present.h"
#include "platform/renderer.h"
#include "platform/sdl_objects.h"
#include "platform/sound.h"
#include "platform/sound_internal.h"
#include "platform/test_hooks.h"
#include "platform/text_internal.h"
#include "platform/window_internal.h"

static std::string caption = "Velmora";
static bool windowed = true;
static double scaleX = 1.0, scaleY = 1.0;
static bool resizable = false;
static bool cursorShown = true;
static bool headlessDriver = false;
static int32_t presentedFrames = 0;

void ResetWindowSettings() {
    caption = "Velmora";
    windowed = true;
    scaleX = scaleY = 1.0;
    resizable = false;
    cursorShown = true;
}

bool WindowCanLoseFocus() { return !headlessDriver; }

void SetWindowCaption(const char* text) {
    caption = Cp932ToUtf8(text);
    if (gameWindow) SDL_SetWindowTitle(gameWindow, caption.c_str());
}

void ChangeWindowMode(int32_t windowedMode) { windowed = windowedMode != 0; }

// The drawing surface is always 1024 x 768 x 32; other formats are not offered.
void SetScreenFormat(int32_t, int32_t, int32_t, int32_t) {}

void SetWindowScale(double horizontal, double vertical) {
    if (!(horizontal > 0.0) || horizontal > 16.0) return;
    scaleX = horizontal;
    scaleY = vertical > 0.0 && vertical <= 16.0 ? vertical : horizontal;
}

// Full screen always keeps the desktop's display mode; there is nothing to choose.
void ChooseFullScreenMode(int32_t) {}

void AllowWindowResize(int32_t allow, int32_t) {
    resizable = allow != 0;
    if (gameWindow) SDL_SetWindowResizable(gameWindow, resizable ? SDL_TRUE : SDL_FALSE);
}

static SDL_Window* OpenWindow() {
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    int width = static_cast<int>(std::lround(SURFACE_WIDTH * scaleX));
    int height = static_cast<int>(std::lround(SURFACE_HEIGHT * scaleY));
    SDL_DisplayMode desktop;
    bool smallDesktop = SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
                        (desktop.w < SURFACE_WIDTH || desktop.h < SURFACE_HEIGHT);
    if (!windowed && !smallDesktop) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (!windowed) {
        // A desktop smaller than the surface: switch to the largest mode the display has.
        SDL_DisplayMode largest;
        if (SDL_GetDisplayMode(0, 0, &largest) == 0) {
            width = largest.w;
            height = largest.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    return SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
}

static void CloseVideo() {
    StopRenderer();
    if (gameWindow) SDL_DestroyWindow(gameWindow);
    gameWindow = nullptr;
}

static void (*subsystemWatcher)() = nullptr;

void WatchSubsystemStarts(void (*watcher)()) { subsystemWatcher = watcher; }

void NoteSubsystemStart() {
    if (subsystemWatcher) subsystemWatcher();
}

// The sound output is not opened here: nothing before the loading notice needs it, and
// StartUp opens it once the notice is on the window (StartSoundOutput).
int32_t PlatformStart() {
    if (gameWindow) return 0;
    if (!AcquireInstanceLock()) return -1;
    // SDL's start-up may fork: with no session bus named in the environment, libdbus
    // launches one. A child forked while another thread holds a lock it needs (the
    // allocator's) hangs before its exec, so no thread of the game runs until SDL_Init
    // has returned.
    NoteSubsystemStart();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ReleaseInstanceLock();
        return -1;
    }
    // Finding the font reads fontconfig's configuration and caches, several milliseconds:
    // it runs while the window and the renderer are made, and StartText takes the answer.
    BeginFindingFont();
    const char* driver = SDL_GetCurrentVideoDriver();
    headlessDriver = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    gameWindow = OpenWindow();
    if (!gameWindow || !StartRenderer(headlessDriver)) {
        CloseVideo();
        SDL_Quit();
        ReleaseInstanceLock();
        return -1;
    }
    ResetFrameRecord();
    ClearScreen();
    // Typed characters come from key events; SDL's text input would hand keys to the
    // desktop's input method instead.
    SDL_StopTextInput();
    SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
    StartText();
    return 0;
}

void PlatformStop() {
    if (!gameWindow) return;
    ReleaseAllImages();
    ReleaseAllSounds();
    StopAudio();
    StopText();
    ClosePads();
    CloseVideo();
    SDL_Quit();
    StopWorker();
    // The next copy of the game may start as soon as the lock goes: the saves come first.
    FinishSaveWrites();
    ReleaseInstanceLock();
    ResetFrameRecord();
}

void TargetBackBuffer() {
    if (gameRenderer) SDL_SetRenderTarget(gameRenderer, backBuffer);
}

void ClearScreen() { ClearDrawArea(); }

// A frame that shows what is already in the window is not scaled and sent again: at full
// screen on a large desktop that is most of a core for a title standing still.
int32_t PresentFrame() {
    if (!gameRenderer) return 0;
    if (FrameUnchanged()) {
        EndFrameRecord();
        return 0;
    }
    SDL_SetRenderTarget(gameRenderer, nullptr);
    SendFrame();
    SDL_SetRenderTarget(gameRenderer, backBuffer);
    EndFrameRecord();
    presentedFrames++;
    return 1;
}

WindowHandle GetWindowHandle() { return gameWindow; }

int32_t PresentedFrameCount() { return presentedFrames; }

void ShowMouseCursor(int32_t show) {
    cursorShown = show != 0;
    if (gameWindow) SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
}
