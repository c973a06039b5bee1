// What the platform's frame costs on the software renderer: presenting at each window
// scale, full-screen blits and blended boxes, cached text and text never drawn before, and
// the loads that happen when a screen changes (a picture, a music track). Runs on the dummy
// drivers unless told otherwise, in a folder of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "platform/draw.h"
#include "platform/picture_decode.h"
#include "platform/resource_lookup.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/test_hooks.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// Starts the platform afresh at a window scale, in a private working folder.
bool StartPlatform(double scale) {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
        folder = pattern;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Under Xvfb a display that was closed a moment ago is now and then refused when it is
    // opened again at once; the game opens it once per run, the benchmarks once per case.
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; ++attempt) {
        if (attempt > 0) usleep(50000);
        ResetPlatformForTests();
        SetWindowScale(scale, -1.0);
        started = PlatformStart() == 0;
    }
    if (!started) return false;
    TargetBackBuffer();
    SetColourKey(211, 0, 211);
    SelectFont("ＭＳ ゴシック");
    return true;
}

// Drawing is queued until something needs the pixels; reading one back makes it happen.
void Flush() { benchmark::DoNotOptimize(ReadBackPixel(0, 0)); }

void BM_PresentFrame(benchmark::State& state) {
    double scale = state.range(0) / 100.0;
    if (!StartPlatform(scale)) return state.SkipWithError("no platform");
    for (auto _ : state) PresentFrame();
    ResetPlatformForTests();
}
BENCHMARK(BM_PresentFrame)->Arg(75)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);

// Draws the image over the whole screen, solid (argument 0) or with its colour key (1).
void TimeFullScreenBlits(benchmark::State& state, int32_t image) {
    for (auto _ : state) {
        BlitImage(0, 0, image, int32_t(state.range(0)));
        Flush();
    }
    ResetPlatformForTests();
}

void BM_FullScreenPictureBlit(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    int32_t picture = LoadImageResource(112, "CG");
    if (picture < 0) return state.SkipWithError("no picture 112 embedded");
    TimeFullScreenBlits(state, picture);
}
BENCHMARK(BM_FullScreenPictureBlit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An off-screen image without alpha, like the pictures' canvas.
void BM_FullScreenCanvasBlit(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    TimeFullScreenBlits(state, CreateOffscreen(1024, 768, 0));
}
BENCHMARK(BM_FullScreenCanvasBlit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the fade's first half: the captured screen, then black over it at half alpha.
void BM_FadeFrame(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    int32_t capture = CreateOffscreen(1024, 768, 0);
    CaptureScreen(0, 0, 1024, 768, capture);
    for (auto _ : state) {
        BlitImage(0, 0, capture, 0);
        SetBlend(BLEND_ALPHA, 128);
        FillBox(0, 0, 1024, 768, 0, 1);
        SetBlend(BLEND_NONE, 0);
        Flush();
    }
    ResetPlatformForTests();
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);

void BM_CachedText(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    for (auto _ : state) {
        PutText(50, 585, "ＮＯＷ ＬＯＡＤＩＮＧ・・・・", 0xFFFFFF, 0);
        Flush();
    }
    ResetPlatformForTests();
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMicrosecond);

// A line rendered for the first time, of sixteen kanji spread over the font's first-level
// range: what a results screen or a scene page pays for each of its new strings.
void BM_NewText(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    unsigned seed = 12345;
    for (auto _ : state) {
        std::string line;
        for (int k = 0; k < 16; k++) {
            seed = seed * 1103515245u + 12345u;
            line += static_cast<char>(0x89 + (seed >> 16) % 14);      // CP932 lead byte
            line += static_cast<char>(0x40 + (seed >> 8) % 0x3f);     // and trail byte
        }
        PrepareText(line.c_str());
    }
    ResetPlatformForTests();
}
BENCHMARK(BM_NewText)->Unit(benchmark::kMicrosecond);

// A picture decoded afresh, each time another.
void BM_LoadPicture(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    if (!FindResource("CG", 130)) return state.SkipWithError("no picture 130 embedded");
    int32_t id = 111;
    for (auto _ : state) {
        ReleaseHandle(LoadImageResource(id, "CG"));
        id = id == 130 ? 111 : id + 1;
    }
    ResetPlatformForTests();
}
BENCHMARK(BM_LoadPicture)->Unit(benchmark::kMillisecond);

// What a frame pays to take in a picture the worker decoded: one upload into a pooled image.
void BM_UploadDecodedPicture(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    if (!FindResource("CG", 112)) return state.SkipWithError("no picture 112 embedded");
    StartDecoding(0, LookUpResource("CG", 112));
    int32_t image = CreateImage(1024, 768, 0);
    if (FinishDecoding(0) != STAGING_DECODED) return state.SkipWithError("picture 112 does not decode");
    for (auto _ : state) UploadPicture(StagingPixels(0), image);
    EmptyStaging(0);
    ResetPlatformForTests();
}
BENCHMARK(BM_UploadDecodedPicture)->Unit(benchmark::kMicrosecond);

void BM_LoadMusicTrack(benchmark::State& state) {
    if (!StartPlatform(1.0)) return state.SkipWithError("no platform");
    if (!FindResource("MUSIC", 3001)) return state.SkipWithError("no track 3001 embedded");
    for (auto _ : state) ReleaseHandle(LoadSoundResource(3001, "MUSIC", 1));
    ResetPlatformForTests();
}
BENCHMARK(BM_LoadMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
