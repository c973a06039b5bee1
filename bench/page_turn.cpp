// What turning a scene page costs: the real game runs on the dummy drivers with the manual
// clock, and a frame's work is timed from the start of its input to the end of its present,
// without the sleep. Each benchmark plays a whole event from the gallery and reports the
// page-turn frames' median and maximum, and every frame's maximum (the fade included),
// against the 15 ms frame budget. The main thread's CPU time is reported beside the wall
// time, which other processes on a busy machine stretch.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "shell/main_loop.h"
#include "services/settings.h"
#include "widgets/title.h"

namespace {

constexpr double FRAME_BUDGET_MS = 15.0;

struct FrameTimes {
    std::vector<double> wall, cpu;      // milliseconds, one entry a frame
};

// <chrono> does not build with the game's CP932 literals, so the clocks are read directly.
double ClockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The manual clock keeps the game's timing exact; the frame's rest is slept here in real
// time, as the game would, so that pictures decoding in the background get the time they
// would get in play.
void TimedFrame(FrameTimes* times) {
    double start = ClockMs(CLOCK_MONOTONIC);
    double cpuStart = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    RunFrame();
    double cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    double wall = ClockMs(CLOCK_MONOTONIC) - start;
    if (wall < FRAME_BUDGET_MS) {
        double rest = FRAME_BUDGET_MS - wall;
        timespec pause{0, long(rest * 1e6)};
        nanosleep(&pause, nullptr);
    }
    if (times) {
        times->wall.push_back(wall);
        times->cpu.push_back(cpu);
    }
}

void Frames(int32_t count, FrameTimes* times = nullptr) {
    for (int32_t i = 0; i < count; i++) TimedFrame(times);
}

void WriteWords(const char* path, const std::vector<int32_t>& words) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return;
    std::fwrite(words.data(), 4, words.size(), file);   // little-endian machine
    std::fclose(file);
}

// The game started once for all benchmarks, every event unlocked, the gallery showing.
bool InGallery() {
    static bool started = false;
    if (!started) {
        char pattern[] = "/tmp/velmora-bench-scenes-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
        mkdir("Save", 0777);
        std::vector<int32_t> flags(100, 0);
        for (int32_t event = 0; event <= 8; event++) flags[event] = 1;
        WriteWords("Save/CG.dat", flags);
        WriteWords("Save/Option.Dat", {1, 0, 0, 0, 0, 1000, 50, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // Always the dummy drivers: in a real X window the desktop's own pointer would
        // move the menus' focus under the pushed mouse events. velmora_measure times the
        // same page turns in a real window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ResetPlatformForTests();
        UseManualClock(1000);
        if (StartUp() != 0) return false;
        started = true;
        PushKeyDown(KEY_Z);   // past the opening
        for (int32_t i = 0; i < 300 && titleState != TITLE_MENU; i++) TimedFrame(nullptr);
        PushKeyUp(KEY_Z);
        PushMouseMove(520, 300);
        TimedFrame(nullptr);
        PushKeyDown(KEY_DOWN);
        TimedFrame(nullptr);
        PushKeyUp(KEY_DOWN);
        TimedFrame(nullptr);
        PushKeyDown(KEY_Z);
        TimedFrame(nullptr);
        PushKeyUp(KEY_Z);
        TimedFrame(nullptr);
    }
    return titleState == GALLERY_MENU;
}

// Chooses the event with a click; the fade's frames go into times.
bool OpenEvent(int32_t event, int32_t textMode, FrameTimes* times) {
    if (!InGallery()) return false;
    settings.textMode = textMode;
    PushMouseMove(230, 115 + 35 * event + 15);
    PushMouseButton(MOUSE_LEFT, 1);
    TimedFrame(nullptr);
    PushMouseButton(MOUSE_LEFT, 0);
    TimedFrame(times);
    PushMouseMove(520, 300);
    for (int32_t i = 0; i < 300 && scenePlayer.sceneState != SCENE_PAGE; i++) TimedFrame(times);
    return scenePlayer.sceneState == SCENE_PAGE && scenePlayer.currentEvent == event;
}

void LeaveEvent() {
    PushKeyDown(KEY_A);
    TimedFrame(nullptr);
    PushKeyUp(KEY_A);
    for (int32_t i = 0; i < 10 && titleState != GALLERY_MENU; i++) TimedFrame(nullptr);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void Report(benchmark::State& state, const FrameTimes& turns, const FrameTimes& all) {
    state.counters["turns"] = double(turns.wall.size());
    state.counters["turn_median_ms"] = Median(turns.wall);
    state.counters["turn_max_ms"] = Max(turns.wall);
    state.counters["turn_cpu_max_ms"] = Max(turns.cpu);
    state.counters["frame_max_ms"] = Max(all.wall);
    state.counters["frame_cpu_max_ms"] = Max(all.cpu);
    double over = 0;
    for (double wall : all.wall) over += wall > FRAME_BUDGET_MS ? 1 : 0;
    state.counters["frames_over_15ms"] = over;
    state.counters["budget_ms"] = FRAME_BUDGET_MS;
}

// Reading pace: Z once every 20 frames through the whole event, with text.
void BM_PageTurnReading(benchmark::State& state) {
    int32_t event = int32_t(state.range(0));
    FrameTimes turns, all;
    for (auto _ : state) {
        if (!OpenEvent(event, 0, &all)) return state.SkipWithError("the event did not start");
        int32_t pages = pageCount;
        for (int32_t page = 1; page < pages; page++) {
            PushKeyDown(KEY_Z);
            TimedFrame(&turns);
            PushKeyUp(KEY_Z);
            Frames(19, &all);
        }
        LeaveEvent();
    }
    all.wall.insert(all.wall.end(), turns.wall.begin(), turns.wall.end());
    all.cpu.insert(all.cpu.end(), turns.cpu.begin(), turns.cpu.end());
    Report(state, turns, all);
}
BENCHMARK(BM_PageTurnReading)->Arg(0)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

// C held: a page every frame, through the whole event and on into the next one.
void BM_PageTurnHeldC(benchmark::State& state) {
    int32_t event = int32_t(state.range(0));
    int32_t textMode = int32_t(state.range(1));
    int32_t events = int32_t(state.range(2));
    FrameTimes turns, fade;
    for (auto _ : state) {
        if (!OpenEvent(event, textMode, &fade)) return state.SkipWithError("the event did not start");
        PushKeyDown(KEY_C);
        int32_t switches = 0, shown = event;
        while (switches < events) {
            TimedFrame(&turns);
            if (scenePlayer.currentEvent != shown) {
                shown = scenePlayer.currentEvent;
                switches++;
            }
        }
        PushKeyUp(KEY_C);
        TimedFrame(nullptr);
        LeaveEvent();
    }
    FrameTimes all = fade;
    all.wall.insert(all.wall.end(), turns.wall.begin(), turns.wall.end());
    all.cpu.insert(all.cpu.end(), turns.cpu.begin(), turns.cpu.end());
    Report(state, turns, all);
}
BENCHMARK(BM_PageTurnHeldC)
    ->Args({0, 0, 1})      // with text, into the next event
    ->Args({0, 1, 1})      // pictures only: every page a new picture
    ->Args({0, 1, 3})      // pictures only, through three events
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// For comparison: what a page turn would cost if it decoded its picture in the frame.
void BM_DecodeOnePicture(benchmark::State& state) {
    if (!InGallery()) return state.SkipWithError("no game");
    int32_t id = 111 + int32_t(state.range(0));
    for (auto _ : state) {
        int32_t picture = LoadImageResource(id, "CG");
        benchmark::DoNotOptimize(picture);
        ReleaseHandle(picture);
    }
}
BENCHMARK(BM_DecodeOnePicture)->Arg(3)->Arg(47)->Arg(74)->Unit(benchmark::kMillisecond);

}  // namespace
