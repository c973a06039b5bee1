// Which renderer draws the game: the accelerated one where the machine has a GPU, SDL's
// software renderer where it does not. SDL_RENDER_DRIVER, when set, is obeyed as given.
#include "platform/renderer.h"
#include "platform/draw_state.h"
#include "platform/present.h"
#include <dirent.h>
#include <unistd.h>
#include <cstring>
#include "platform/sdl_objects.h"
#include "platform/test_hooks.h"

// The window's own 32-bit format when it has one, so that presenting is a plain copy
// rather than a conversion of every pixel. The drawing never needs the buffer's alpha.
static Uint32 BackBufferFormat() {
    Uint32 format = SDL_GetWindowPixelFormat(gameWindow);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) return format;
    return SDL_PIXELFORMAT_ARGB8888;
}

static bool software = false;

static void DropRenderer() {
    DropColourStrips();
    DropPresentScratch();
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (gameRenderer) SDL_DestroyRenderer(gameRenderer);
    backBuffer = nullptr;
    gameRenderer = nullptr;
}

// The back buffer made and set as the target; on any failure nothing is left behind.
static bool StartBackBuffer() {
    if (gameRenderer)
        backBuffer = SDL_CreateTexture(gameRenderer, BackBufferFormat(), SDL_TEXTUREACCESS_TARGET,
                                       SURFACE_WIDTH, SURFACE_HEIGHT);
    if (!backBuffer || SDL_SetRenderTarget(gameRenderer, backBuffer) != 0) {
        DropRenderer();
        return false;
    }
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    // Only the back buffer is ever scaled. Pictures and text are copied pixel for pixel
    // with SDL's default nearest sampling, so a GPU cannot smear a tile's edge into it.
    SDL_SetTextureScaleMode(backBuffer, SDL_ScaleModeLinear);
    return true;
}

// Mesa's rasterisers on the CPU answer OpenGL without a GPU behind them; drawing through
// them costs more CPU and memory than the software renderer does.
static bool OpenGlWithoutGpu() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(gameRenderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    typedef const unsigned char* (*GetStringFunction)(unsigned int);
    auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    if (!name) return false;
    static const char* const cpuRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* cpu : cpuRasterisers)
        if (std::strstr(name, cpu)) return true;
    return false;
}

// A GPU shows itself as a DRM device (Mesa's and most drivers) or as NVIDIA's own device.
// Without either, trying OpenGL would only load Mesa's CPU rasteriser to throw it away,
// and its libraries and buffers would double the game's peak memory.
static bool GpuDevicePresent() {
    DIR* folder = opendir("/dev/dri");
    bool found = false;
    if (folder) {
        while (dirent* entry = readdir(folder))
            if (std::strncmp(entry->d_name, "renderD", 7) == 0 || std::strncmp(entry->d_name, "card", 4) == 0)
                found = true;
        closedir(folder);
    }
    return found || access("/dev/nvidia0", F_OK) == 0;
}

static int SoftwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

bool StartRenderer(bool headless) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool chosen = asked && *asked;
    // SDL turns batching off for a renderer named by the hint; nothing here calls the
    // graphics API behind SDL's back, so batching is safe and saves most of the calls.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Headless drivers have no accelerated renderer to find: do not look unless told to.
    if (chosen ? SDL_strcasecmp(asked, "software") != 0 : !headless && GpuDevicePresent()) {
        gameRenderer = SDL_CreateRenderer(gameWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (gameRenderer && !chosen && OpenGlWithoutGpu()) DropRenderer();
        if (gameRenderer && StartBackBuffer()) return true;
    }
    // Without this SDL builds an OpenGL framebuffer behind the software renderer, which
    // costs start-up time and memory and gains nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    gameRenderer = SDL_CreateRenderer(gameWindow, SoftwareDriverIndex(),
                                      SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    software = StartBackBuffer();
    return software;
}

void StopRenderer() {
    DropRenderer();
    software = false;
}

bool SoftwareRendering() { return software && gameRenderer; }

const char* RendererName() {
    SDL_RendererInfo info;
    if (!gameRenderer || SDL_GetRendererInfo(gameRenderer, &info) != 0) return "";
    return info.name;
}
