// velmora_measure: what a player feels, measured on the real game and printed as tables.
//   frames [keys]     frame work per screen over a scripted session, the key-to-screen
//                     latency of typed letters, and the session's peak memory
//   startup [runs]    process start to the first frame of the main loop and to the title
//                     menu (scripts/bench times the first drawing from outside, beside a
//                     bare SDL program)
//   clock [seconds]   the stage clock against the wall clock
//   idle window|full [seconds]   the CPU the title takes standing still
//   busy window|full [seconds]   the same with the title's focus moving every frame
//   typing-rest [seconds]        the CPU the typing screen takes with no key pressed
//   music FILE        a music change recorded through SDL's disk audio driver
// Lines starting with SUMMARY carry the figures scripts/bench puts in its last table.
// Nothing here asserts: the numbers are read against the 15 ms frame budget.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>
#include "measure_idle.h"
#include "measure_loaded.h"
#include "measure_session.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "shell/main_loop.h"
#include "services/stage_clock.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/title.h"

namespace {

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(std::ceil(fraction * values.size()));
    // The rank counts from 1; a fraction of 0 gives rank 0, which is held at the first value.
    return values[rank == 0 ? 0 : rank - 1];
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so a later call covers everything before it.
int64_t PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Frames no player paces: paging with C held and automatic paging at its fastest show a new
// page (and often a new picture) faster than a picture decodes. They are shown beside the
// others and kept out of the frame-work goals.
static bool PacedByPlayer(const std::string& label) {
    return label != "scene, C held" && label != "scene, automatic paging";
}

void PrintFrameTable() {
    std::printf("\nFrame work, input sample to end of present, no sleep (budget %.0f ms, aim p99 < 4 ms)\n",
                FRAME_BUDGET_MS);
    std::printf("%-30s %7s %8s %8s %8s %9s %6s %8s\n", "screen", "frames", "median", "p99", "max",
                "cpu p99", "over", "peak MB");
    std::string worstMax, worstP99;
    double largest = 0.0, largestP99 = 0.0;
    int64_t peakKb = 0;
    for (const std::string& label : labelOrder) {
        const FrameSamples& s = samplesByLabel[label];
        if (PacedByPlayer(label) && Max(s.wall) > largest) largest = Max(s.wall), worstMax = label;
        if (PacedByPlayer(label) && Percentile(s.wall, 0.99) > largestP99)
            largestP99 = Percentile(s.wall, 0.99), worstP99 = label;
        peakKb = std::max(peakKb, s.peakResidentKb);
        int32_t over = 0;
        for (double wall : s.wall) over += wall > FRAME_BUDGET_MS ? 1 : 0;
        std::printf("%-30s %7zu %6.2fms %6.2fms %6.2fms %7.2fms %6d %8.1f\n", label.c_str(), s.wall.size(),
                    Percentile(s.wall, 0.5), Percentile(s.wall, 0.99), Max(s.wall), Percentile(s.cpu, 0.99),
                    over, s.peakResidentKb / 1024.0);
    }
    std::printf("SUMMARY frame_max %.2f %s\nSUMMARY frame_p99 %.2f %s\n", largest, worstMax.c_str(), largestP99,
                worstP99.c_str());
    // The practice's own screens, beside the worst of all.
    double practiceP99 = -1.0;
    std::string practiceWorst;
    for (const char* label : {"practice menu", "practice results"}) {
        auto found = samplesByLabel.find(label);
        if (found == samplesByLabel.end()) continue;
        double p99 = Percentile(found->second.wall, 0.99);
        if (p99 > practiceP99) practiceP99 = p99, practiceWorst = label;
    }
    if (practiceP99 >= 0.0) std::printf("SUMMARY practice_p99 %.2f %s\n", practiceP99, practiceWorst.c_str());
    // While a 100,000-character text is read on the worker: its frames, and the memory then.
    if (samplesByLabel.count("own text reading")) {
        const FrameSamples& reading = samplesByLabel["own text reading"];
        std::printf("SUMMARY own_text_reading_frames %zu max %.2f peak_mb %.1f\n", reading.wall.size(), Max(reading.wall),
                    reading.peakResidentKb / 1024.0);
    }
    // The kana map has a goal of its own in the summary.
    if (samplesByLabel.count("kana map"))
        std::printf("SUMMARY map_p99 %.2f\n", Percentile(samplesByLabel["kana map"].wall, 0.99));
}

// Letters pushed at random moments of the frame, as a player's keys arrive, one at a time
// once the last is answered: the right letter, or with wrong set a letter the line cannot
// take. Each is timed from its event to the end of the present of the frame that answers it
// (the letter taken, or the miss's flash), and that frame is counted from the key, 1 being
// the frame right after it.
static void TimeKeys(uint32_t seed, int32_t keys, bool wrong, std::vector<double>* latencies,
                     std::vector<double>* frameCounts) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wait(2.0, 40.0);
    bool pending = false;
    double pushedAt = 0.0, nextPush = ClockMs(CLOCK_MONOTONIC) + wait(random);
    int32_t framesSincePush = 0;
    while (static_cast<int32_t>(latencies->size()) < keys && stagePlay.playState == PLAY_TYPING &&
           stagePlay.failed == 0) {
        double start = ClockMs(CLOCK_MONOTONIC);
        int32_t typedBefore = stagePlay.typedCount;
        int32_t lineBefore = stagePlay.lineIndex;
        if (!RunFrame()) return;
        double end = ClockMs(CLOCK_MONOTONIC);
        framesSincePush++;
        bool answered = false;
        if (pending && wrong && stagePlay.typedCount != typedBefore) {
            pending = false;        // the letter was some spelling's after all: not a miss
        } else if (pending && wrong) {
            answered = stagePlay.missFrames == MISS_FLASH_FRAMES;
        } else if (pending) {
            answered = stagePlay.lineIndex == lineBefore && stagePlay.typedCount > typedBefore;
        }
        if (answered) {
            latencies->push_back(end - pushedAt);
            frameCounts->push_back(framesSincePush);
            pending = false;
            nextPush = end + wait(random);
        }
        // Sleep out the frame, sending the next letter at its moment inside the sleep.
        double frameEnd = start + FRAME_BUDGET_MS;
        bool canType = stagePlay.typedCount < stagePlay.lineLength;
        if (!pending && canType && nextPush < frameEnd) {
            double now = ClockMs(CLOCK_MONOTONIC);
            if (nextPush > now) {
                timespec pause{0, long((nextPush - now) * 1e6)};
                nanosleep(&pause, nullptr);
            }
            char wanted = stagePlay.target[stagePlay.typedCount];
            char letter[2] = {wrong ? (wanted == 'Q' ? 'V' : 'Q') : wanted, 0};
            pushedAt = ClockMs(CLOCK_MONOTONIC);
            PushTypedText(letter);
            pending = true;
            framesSincePush = 0;
        } else if (!pending && !canType) {
            nextPush = frameEnd + wait(random);
        }
        double now = ClockMs(CLOCK_MONOTONIC);
        if (now < frameEnd) {
            timespec pause{0, long((frameEnd - now) * 1e6)};
            nanosleep(&pause, nullptr);
        }
    }
}

// Into the first stage from the title, then right letters and wrong ones timed in turn.
void MeasureKeyLatency(int32_t keys) {
    Label("title");
    if (!FocusOn(0, 1)) return;
    Press(KEY_Z);
    if (!FramesUntil([] { return selectState == SELECT_STAGES && titleState == TITLE_DONE; }, 300)) return;
    Press(KEY_Z);
    if (!FramesUntil([] { return selectState == SELECT_DIFFICULTY; }, 300)) return;
    Press(KEY_Z);
    if (!FramesUntil([] { return selectState == SELECT_DONE && titleState == TITLE_DONE; }, 300)) return;

    std::vector<double> latencies, frameCounts;
    TimeKeys(7, keys, false, &latencies, &frameCounts);
    std::printf("\nKey-to-screen latency, typed letter's event to the end of the present showing it "
                "(aim: within two frames, %.0f ms)\n", 2 * FRAME_BUDGET_MS);
    std::printf("%-30s %7s %8s %8s %8s %14s\n", "", "keys", "median", "p99", "max", "frames (max)");
    std::printf("%-30s %7zu %6.2fms %6.2fms %6.2fms %14.0f\n", "typing", latencies.size(),
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Max(latencies), Max(frameCounts));
    std::printf("SUMMARY key_p99 %.2f\n", Percentile(latencies, 0.99));

    latencies.clear();
    frameCounts.clear();
    TimeKeys(11, keys, true, &latencies, &frameCounts);
    std::printf("%-30s %7zu %6.2fms %6.2fms %6.2fms %14.0f\n", "miss flash", latencies.size(),
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Max(latencies), Max(frameCounts));
    std::printf("SUMMARY miss_p99 %.2f\nSUMMARY miss_frames %.0f\n", Percentile(latencies, 0.99), Max(frameCounts));
}

void PrintHandOvers() {
    std::printf("\nHand-over between screens, frames from the key's frame to the new screen's first\n");
    int32_t most = 0;
    for (const auto& [name, frames] : handOvers) {
        std::printf("%-30s %7d\n", name.c_str(), frames);
        most = std::max(most, frames);
    }
    std::printf("SUMMARY handover_frames %d\n", most);
}

int RunFrames(int32_t keys) {
    if (!StartMeasuredGame(true)) {
        std::fprintf(stderr, "velmora_measure: the game did not start\n");
        return 1;
    }
    int64_t afterStartKb = PeakResidentKb();
    bool complete = RunScriptedSession();
    PrintFrameTable();
    PrintHandOvers();
    if (!complete) std::printf("(the session stopped early: its script lost its way)\n");
    MeasureKeyLatency(keys);
    StopMeasuredGame();
    std::printf("\nMemory: peak resident %lld MB over the whole session (%lld MB after start-up)\n",
                static_cast<long long>(PeakResidentKb() / 1024), static_cast<long long>(afterStartKb / 1024));
    std::printf("SUMMARY session_peak_kb %lld\n", static_cast<long long>(PeakResidentKb()));
    return complete ? 0 : 1;
}

// The child's side of a start-up run; prints the moments as CLOCK_MONOTONIC milliseconds.
int StartupChild() {
    char pattern[] = "/tmp/velmora-startup-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return 1;
    mkdir("Save", 0777);
    UseManualClock(1000);
    if (StartUp() != 0) return 1;
    PushKeyDown(KEY_Z);                 // the opening skipped at once
    RunFrame();
    double first = ClockMs(CLOCK_MONOTONIC);
    PushKeyUp(KEY_Z);
    int32_t frames = 1;
    double title = -1.0;
    for (; frames < 300; frames++) {
        // Paced as the game paces itself, so the title frame lands when a player would see it.
        double start = ClockMs(CLOCK_MONOTONIC);
        RunFrame();
        if (titleState == TITLE_MENU) {
            title = ClockMs(CLOCK_MONOTONIC);
            break;
        }
        double rest = FRAME_BUDGET_MS - (ClockMs(CLOCK_MONOTONIC) - start);
        if (rest > 0) {
            timespec pause{0, long(rest * 1e6)};
            nanosleep(&pause, nullptr);
        }
    }
    std::printf("%.3f %.3f %d\n", first, title, frames + 1);
    std::fflush(stdout);
    ShutDown();
    std::string folder = pattern;
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}

// Runs this program again as a child and reads the moments it prints.
bool TimeChild(const char* self, double* first, double* title, int* frames) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    double started = ClockMs(CLOCK_MONOTONIC);
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        execl(self, self, "startup-child", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char text[128] = {};
    ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double firstAt = -1, titleAt = -1;
    *frames = 0;
    if (got <= 0 || std::sscanf(text, "%lf %lf %d", &firstAt, &titleAt, frames) < 1 || firstAt < 0) return false;
    *first = firstAt - started;
    *title = titleAt < 0 ? -1.0 : titleAt - started;
    return true;
}

int RunStartup(const char* self, int32_t runs) {
    std::vector<double> first, title;
    int lastFrames = 0;
    for (int32_t run = 0; run < runs; run++) {
        double a, b;
        int frames;
        if (TimeChild(self, &a, &b, &frames)) {
            first.push_back(a);
            if (b >= 0) title.push_back(b);
            lastFrames = frames;
        }
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("\nStart-up inside this program, process start to the end of a present (%d runs, video driver %s)\n", runs,
                driver ? driver : "default");
    std::printf("%-44s %8s %8s %8s\n", "", "median", "min", "max");
    auto row = [](const char* name, const std::vector<double>& values) {
        if (values.empty()) {
            std::printf("%-44s %8s\n", name, "failed");
            return;
        }
        std::printf("%-44s %6.1fms %6.1fms %6.1fms\n", name, Percentile(values, 0.5),
                    *std::min_element(values.begin(), values.end()), Max(values));
    };
    row("game: first frame of the main loop", first);
    std::string titleName = "game: title menu, opening skipped (" + std::to_string(lastFrames) + " frames)";
    row(titleName.c_str(), title);
    return first.empty() ? 1 : 0;
}

int RunClock(int32_t seconds) {
    UseSystemClock();
    // The stage clock is set to zero and unpaused right before the wall clock's start is read, so
    // both count from nearly the same moment.
    StageTimer.store(0.0);
    clockPaused.store(0);
    double start = ClockMs(CLOCK_MONOTONIC);
    unsigned timer = timeSetEvent(10, 0, TimerTick, 0, TIME_PERIODIC);
    if (timer == 0) {
        std::fprintf(stderr, "velmora_measure: no timer\n");
        return 1;
    }
    std::printf("\nStage clock against the wall clock over %d s\n", seconds);
    std::printf("%10s %12s %12s %10s\n", "wall", "stage clock", "difference", "drift");
    // A row every 10 s, or every second for runs under 10 s: 25 s gives rows at 10 and 20, 5 s
    // gives five rows.
    int32_t step = seconds >= 10 ? 10 : 1;
    for (int32_t elapsed = step; elapsed <= seconds; elapsed += step) {
        // Counted from the start and not from the last row, so oversleeping one row does not push
        // the later ones back.
        double until = start + elapsed * 1000.0;
        double now;
        // nanosleep can return early on a signal; the loop then sleeps for what is left.
        while ((now = ClockMs(CLOCK_MONOTONIC)) < until) {
            double rest = until - now;
            // The nanoseconds must stay below one second, so whole seconds are split off: 2500 ms
            // becomes 2 s and 500,000,000 ns.
            timespec pause{long(rest / 1000), long(std::fmod(rest, 1000.0) * 1e6)};
            nanosleep(&pause, nullptr);
        }
        // The wall clock is read again next to the stage clock, so the wake-up delay is in both. A
        // wall time of 10.000 s against a stage time of 10.005 s prints +5ms and +0.050%.
        double wall = (ClockMs(CLOCK_MONOTONIC) - start) / 1000.0;
        double stage = StageTimer.load();
        std::printf("%9.3fs %11.3fs %+10.0fms %+9.3f%%\n", wall, stage, (stage - wall) * 1000.0,
                    (stage - wall) / wall * 100.0);
    }
    timeKillEvent(timer);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: velmora_measure frames [keys] | startup [runs] | clock [seconds] | loaded [rounds]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string mode = argv[1];
    int32_t count = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "frames") return RunFrames(count > 0 ? count : 150);
    if (mode == "startup") return RunStartup("/proc/self/exe", count > 0 ? count : 7);
    if (mode == "clock") return RunClock(count > 0 ? count : 60);
    if (mode == "loaded") return RunLoaded(count > 0 ? count : 3);
    if (mode == "startup-child") return StartupChild();
    if ((mode == "idle" || mode == "busy") && argc > 2) {
        int32_t seconds = argc > 3 ? std::atoi(argv[3]) : 10;
        return RunTitle(std::strcmp(argv[2], "full") == 0 ? 3 : 1, seconds > 0 ? seconds : 10, mode == "busy");
    }
    if (mode == "typing-rest") return RunTypingAtRest(count > 0 ? count : 10);
    if (mode == "music" && argc > 2) return RunMusicChange(argv[2]);
    return Usage();
}
