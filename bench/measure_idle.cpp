// The idle and the busy title and the music change, on the system clock: the game paces and sleeps
// itself here, as it does for a player, and the figures are the process's own CPU time.
#include "measure_idle.h"
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "measure_session.h"
#include "platform/input.h"
#include "platform/ogg_decode.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "services/sound_bank.h"
#include "shell/main_loop.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/title.h"

// A folder of its own with the window choice, the opening skipped, the title menu shown.
static bool StartAtTitle(int32_t sizeChoice) {
    char pattern[] = "/tmp/velmora-idle-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
    mkdir("Save", 0777);
    const int32_t options[20] = {sizeChoice, 0, 0, 0, 0, 1000, 50, 1};
    WriteWords("Save/Option.Dat", options, 20);
    UseSystemClock();
    if (StartUp() != 0) return false;
    PushKeyDown(KEY_Z);
    RunFrame();
    PushKeyUp(KEY_Z);
    for (int32_t i = 0; i < 600 && titleState != TITLE_MENU; i++) RunFrame();
    return titleState == TITLE_MENU;
}

static void RunFramesFor(double ms) {
    double until = ClockMs(CLOCK_MONOTONIC) + ms;
    while (ClockMs(CLOCK_MONOTONIC) < until) RunFrame();
}

// Busy: the title's focus moves every frame (down, then up again), so every frame differs
// from the one before and is drawn, scaled and presented in full.
static void RunTitleFrame(bool busy, int64_t frame) {
    if (busy) {
        int32_t pressed = frame % 2 ? KEY_UP : KEY_DOWN, released = frame % 2 ? KEY_DOWN : KEY_UP;
        if (frame > 0) PushKeyUp(released);
        PushKeyDown(pressed);
    }
    RunFrame();
}

int RunTitle(int32_t sizeChoice, int32_t seconds, bool busy) {
    if (!StartAtTitle(sizeChoice)) return 1;
    RunFramesFor(1000.0);     // the menus' pictures decoding ahead have settled
    int32_t presentedBefore = PresentedFrameCount();
    double cpuStart = ClockMs(CLOCK_PROCESS_CPUTIME_ID), wallStart = ClockMs(CLOCK_MONOTONIC);
    std::vector<double> work;
    for (int64_t frame = 0; ClockMs(CLOCK_MONOTONIC) - wallStart < seconds * 1000.0; ++frame) {
        double frameCpu = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        RunTitleFrame(busy, frame);
        work.push_back(ClockMs(CLOCK_THREAD_CPUTIME_ID) - frameCpu);
    }
    double share = (ClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (ClockMs(CLOCK_MONOTONIC) - wallStart) * 100.0;
    std::sort(work.begin(), work.end());
    double p99 = work.empty() ? 0.0 : work[std::min(work.size() - 1, work.size() * 99 / 100)];
    RECT window = {};
    GetWindowRect(GetWindowHandle(), &window);
    // Keys such as idle_full_cpu, busy_full_gl_p99: "_gl" when an accelerated renderer drew.
    std::string renderer = RendererName();
    std::string name = std::string(busy ? "busy_" : "idle_") + (sizeChoice == 3 ? "full" : "window") +
                       (renderer == "software" ? "" : "_gl");
    std::printf("\n%s title, %s %d x %d, %s renderer, %d s: %.2f%% of a core, frame work p99 %.2f ms "
                "(main thread CPU), %d of %zu frames presented\n",
                busy ? "Busy (focus moving every frame)" : "Idle", sizeChoice == 3 ? "full screen" : "window",
                window.right - window.left, window.bottom - window.top, renderer.c_str(), seconds, share, p99,
                PresentedFrameCount() - presentedBefore, work.size());
    std::printf("SUMMARY %s_cpu %.2f\nSUMMARY %s_p99 %.2f\nSUMMARY %s_size %dx%d\n", name.c_str(), share,
                name.c_str(), p99, name.c_str(), window.right - window.left, window.bottom - window.top);
    ShutDown();
    return 0;
}

static void PressAndWait(int32_t key, bool (*done)()) {
    PushKeyDown(key);
    RunFrame();
    PushKeyUp(key);
    for (int32_t i = 0; i < 600 && !done(); i++) RunFrame();
}

static bool AtDifficulty() { return selectState == SELECT_DIFFICULTY; }
static bool InPlay() { return titleState == TITLE_DONE && selectState == SELECT_DONE; }

// The typing screen of the first stage at the easiest difficulty after the line's first
// letter, no key pressed since: the clock and the gauge change every frame and nothing
// else does.
int RunTypingAtRest(int32_t seconds) {
    if (!StartAtTitle(1)) return 1;
    PressAndWait(KEY_Z, [] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; });
    PressAndWait(KEY_Z, AtDifficulty);
    PressAndWait(KEY_Z, InPlay);
    if (!InPlay()) return 1;
    // The first line waits for its first key, standing still; from it the clock runs.
    char first[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(stagePlay.target[0]))), 0};
    PushTypedText(first);
    RunFramesFor(1000.0);
    int32_t presentedBefore = PresentedFrameCount(), lineBefore = stagePlay.lineIndex;
    double cpuStart = ClockMs(CLOCK_PROCESS_CPUTIME_ID), wallStart = ClockMs(CLOCK_MONOTONIC);
    int64_t frames = 0;
    for (; ClockMs(CLOCK_MONOTONIC) - wallStart < seconds * 1000.0; ++frames) RunFrame();
    double share = (ClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (ClockMs(CLOCK_MONOTONIC) - wallStart) * 100.0;
    bool stillTyping = InPlay() && stagePlay.playState == PLAY_TYPING && stagePlay.lineIndex == lineBefore;
    std::printf("\nTyping screen, no key pressed, window 1024 x 768, %s renderer, %d s: %.2f%% of a core, "
                "%d of %lld frames presented%s\n",
                RendererName(), seconds, share, PresentedFrameCount() - presentedBefore,
                static_cast<long long>(frames), stillTyping ? "" : " (the play moved on meanwhile)");
    std::printf("SUMMARY typing_rest_cpu %.2f\n", share);
    ShutDown();
    return 0;
}

// The longest run of silence (both channels within a few steps of zero) among frames
// [from, to), in frames.
static size_t LongestSilence(const std::vector<int16_t>& mix, size_t from, size_t to) {
    size_t longest = 0, run = 0;
    for (size_t frame = from; frame < to; ++frame) {
        bool silent = std::abs(mix[2 * frame]) < 32 && std::abs(mix[2 * frame + 1]) < 32;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

static int32_t LargestStep(const std::vector<int16_t>& mix, size_t from, size_t to) {
    int32_t largest = 0;
    for (size_t i = 2 * std::max<size_t>(from, 1); i < 2 * to; ++i)
        largest = std::max(largest, std::abs(mix[i] - mix[i - 2]));
    return largest;
}

// A track's own largest step anywhere in it, at the level the game plays it: what the
// music itself does, which a change between two tracks should not exceed. A track's first
// notes count too; the recording around the change does not hold them twice.
static int32_t LargestStepOfTrack(int32_t track, int32_t level) {
    const Resource* music = FindResource("MUSIC", 3000 + track);
    DecodedSound sound;
    if (!music || !DecodeOgg(music->data, music->size, &sound) || sound.channels < 1) return 0;
    int32_t gain = static_cast<int32_t>(65536LL * level / 255), largest = 0;
    for (size_t i = sound.channels; i < sound.samples.size(); ++i) {
        int32_t step = ((sound.samples[i] * gain) >> 16) - ((sound.samples[i - sound.channels] * gain) >> 16);
        largest = std::max(largest, std::abs(step));
    }
    return largest;
}

int RunMusicChange(const char* file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file, 1);
    double opened = ClockMs(CLOCK_MONOTONIC);
    if (!StartAtTitle(1)) return 1;
    int32_t titleTrack = soundBank.currentMusic;
    RunFramesFor(3000.0);
    double change = ClockMs(CLOCK_MONOTONIC);
    PushKeyDown(KEY_Z);       // "continue": the stage select and its music
    RunFrame();
    PushKeyUp(KEY_Z);
    RunFramesFor(2000.0);
    int32_t selectTrack = soundBank.currentMusic, level = VolumeLevel();
    ShutDown();
    FILE* in = std::fopen(file, "rb");
    if (!in) return 1;
    std::vector<int16_t> mix;
    int16_t block[4096];
    size_t got;
    while ((got = std::fread(block, 2, 4096, in)) > 0) mix.insert(mix.end(), block, block + got);
    std::fclose(in);
    // The recording starts when the device opens, a little after the clock was read: the
    // change lies somewhere in a window around the moment the key was pressed.
    size_t frames = mix.size() / 2, at = static_cast<size_t>((change - opened) * 44.1);
    auto clampFrame = [frames](double f) { return static_cast<size_t>(std::clamp(f, 0.0, double(frames))); };
    size_t from = clampFrame(at - 0.3 * 44100), to = clampFrame(at + 0.6 * 44100);
    double silenceMs = LongestSilence(mix, from, to) / 44.1;
    int32_t stepAtChange = LargestStep(mix, from, to);
    int32_t stepOfMusic = std::max(LargestStepOfTrack(titleTrack, level), LargestStepOfTrack(selectTrack, level));
    std::printf("\nMusic change, title to stage select (recorded through the disk audio driver): "
                "longest silence %.1f ms; largest step at the change %d, in either track alone %d\n",
                silenceMs, stepAtChange, stepOfMusic);
    std::printf("SUMMARY music_silence_ms %.1f\nSUMMARY music_step_change %d\nSUMMARY music_step_music %d\n",
                silenceMs, stepAtChange, stepOfMusic);
    return frames > 0 ? 0 : 1;
}
