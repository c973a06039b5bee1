// The measured game and its session: the opening, then the soak test's tour of every screen
// (tests/tour), each frame timed and put under the tour's part, with the frames that change
// a preview, turn a page or switch events apart; last じぶんの文章 reading a 100,000-character
// text, which the soak test leaves out for its length.
#include "measure_session.h"
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/own_texts.h"
#include "scenes/scene_player.h"
#include "shell/main_loop.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/focus.h"
#include "widgets/title.h"
#include "tour/tour.h"

// Runs the game one frame at a time and sorts every frame's wall and CPU time into sample sets by
// label. StartMeasuredGame must succeed first, since no frame runs or is recorded while running is
// false. The session parts then share one pattern: name the coming frames with Label, push keys,
// and run frames until the game's own state variables show the wanted screen or a frame limit is
// reached. A screen that never comes makes its part return false and ends the session. Each part
// leaves the game on the screen where the next one starts.
std::map<std::string, FrameSamples> samplesByLabel;
std::vector<std::string> labelOrder;
static std::string currentLabel = "start";
static bool running = false;

double ClockMs(int clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void Label(const std::string& label) { currentLabel = label; }

// The second field of statm counts pages, so 2500 pages of 4096 bytes give 2500 * 4 = 10000 KB. A
// failed read gives 0, which can't raise a recorded peak.
int64_t ResidentKb() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long long size = 0, resident = 0;
    int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Called after the frame has been timed and slept out, so the map lookup and the read of /proc
// don't count towards any frame. A label enters labelOrder only with its first sample, which keeps
// it free of duplicates.
static void Record(const std::string& label, double wall, double cpu) {
    auto found = samplesByLabel.find(label);
    if (found == samplesByLabel.end()) {
        labelOrder.push_back(label);
        found = samplesByLabel.emplace(label, FrameSamples{}).first;
    }
    found->second.wall.push_back(wall);
    found->second.cpu.push_back(cpu);
    int64_t resident = ResidentKb();
    if (resident > found->second.peakResidentKb) found->second.peakResidentKb = resident;
}

void WriteWords(const char* path, const int32_t* words, int32_t count) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return;
    std::fwrite(words, 4, count, file);     // a little-endian machine, like the file format
    std::fclose(file);
}

bool StartMeasuredGame(bool unlockEverything) {
    char pattern[] = "/tmp/velmora-measure-XXXXXX";
    // mkdtemp writes the final name into pattern, hence the local array. The chdir must come
    // before everything below, because the Save paths are relative to the working directory.
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
    mkdir("Save", 0777);
    if (unlockEverything) {
        int32_t flags[100] = {};
        for (int32_t event = 0; event <= 8; event++) flags[event] = 1;
        WriteWords("Save/CG.dat", flags, 100);
    }
    // A 1024 x 768 window, as most players will see it.
    const int32_t options[20] = {1, 0, 0, 0, 0, 1000, 50, 1};
    WriteWords("Save/Option.Dat", options, 20);
    // The last argument 0 keeps a driver already set in the environment, so the same session can
    // also run in a real window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetPlatformForTests();
    UseManualClock(1000);
    if (StartUp() != 0) return false;
    // Set only after StartUp succeeds, so StopMeasuredGame never shuts down a game that failed to
    // start.
    running = true;
    return true;
}

void StopMeasuredGame() {
    if (running) ShutDown();
    running = false;
}

// Both times are taken before the sleep, so they hold the frame's work alone. A frame of 4 ms
// sleeps the other 11 ms, 11,000,000 ns; one of 15 ms or more doesn't sleep.
static bool TimedRunFrame(double* wall, double* cpu) {
    double start = ClockMs(CLOCK_MONOTONIC);
    double cpuStart = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    bool going = RunFrame();
    *cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    *wall = ClockMs(CLOCK_MONOTONIC) - start;
    if (*wall < FRAME_BUDGET_MS) {
        double rest = FRAME_BUDGET_MS - *wall;
        timespec pause{0, long(rest * 1e6)};
        nanosleep(&pause, nullptr);
    }
    if (!going) {
        // Clearing running along with the shutdown keeps a later StopMeasuredGame from shutting
        // down twice and turns further frames into no-ops.
        ShutDown();
        running = false;
    }
    return going;
}

bool MeasuredFrame() {
    if (!running) return false;
    double wall, cpu;
    bool going = TimedRunFrame(&wall, &cpu);
    Record(currentLabel, wall, cpu);
    return going;
}

bool MeasuredFrameAs(std::string (*chooseLabel)()) {
    if (!running) return false;
    double wall, cpu;
    bool going = TimedRunFrame(&wall, &cpu);
    // The label is asked for after the frame, because only then do the game's variables show what
    // that frame did.
    Record(chooseLabel(), wall, cpu);
    return going;
}

// Key down and key up get a frame each, so one press costs two recorded frames under the current
// label.
void Press(int32_t scanCode) {
    PushKeyDown(scanCode);
    MeasuredFrame();
    PushKeyUp(scanCode);
    MeasuredFrame();
}

// The condition is tested before each frame, so nothing runs if it already holds, and once more
// after the last one. A limit of 300 frames is 4.5 seconds of 15 ms frames.
bool FramesUntil(bool (*done)(), int32_t limit) {
    for (int32_t i = 0; i < limit && !done(); i++)
        if (!MeasuredFrame()) return false;
    return done();
}

// Moves to the row first and then along it, looking at the focus again after each press. It gives
// up after 60 presses, which is 120 frames.
bool FocusOn(int32_t column, int32_t row) {
    for (int32_t i = 0; i < 60; i++) {
        if (menuFocus.focusRow == row && menuFocus.focusColumn == column) return true;
        if (menuFocus.focusRow != row) Press(menuFocus.focusRow < row ? KEY_DOWN : KEY_UP);
        else Press(menuFocus.focusColumn < column ? KEY_RIGHT : KEY_LEFT);
    }
    return menuFocus.focusRow == row && menuFocus.focusColumn == column;
}

std::vector<std::pair<std::string, int32_t>> handOvers;

// Frames after the key's own until the first one presented with the next screen in its
// state: the key's frame is 0, and a player sees the new screen at the count's frame. The
// key's frame and the next are timed under the current label, the rest under next.
static int32_t HandOver(const char* name, int32_t key, bool (*arrived)(), const char* next) {
    PushKeyDown(key);
    MeasuredFrame();
    PushKeyUp(key);
    int32_t frames = 0;
    for (int32_t i = 1; i <= 300 && frames == 0; i++) {
        if (i == 2) Label(next);
        int32_t presented = PresentedFrameCount();
        if (!MeasuredFrame()) break;
        if (arrived() && PresentedFrameCount() != presented) frames = i;
    }
    Label(next);
    handOvers.emplace_back(name, frames);
    return frames;
}

static bool AtTitleMenu() { return titleState == TITLE_MENU; }

// The tour's frames, each put under its part, except a stage select frame in which the
// preview follows the focus to another stage and a scene frame that turns a page or
// switches events: those are the heaviest of their screens.
static std::string part = "start";
static int32_t previewBefore = 0, eventBefore = 0, pageBefore = 0;
static std::string TourLabel() {
    if (part == "stage select" && previewStage != previewBefore) return "stage select, preview change";
    if (part == "scene page" && scenePlayer.currentEvent != eventBefore) return "scene event switch";
    if (part == "scene page" && scenePlayer.pageIndex != pageBefore) return "scene page turn";
    return part;
}

static bool TourMeasuredFrame() {
    previewBefore = previewStage;
    eventBefore = scenePlayer.currentEvent;
    pageBefore = scenePlayer.pageIndex;
    return MeasuredFrameAs(TourLabel);
}

static void TourPart(const char* name) {
    part = name;
    Label(name);
}

static int32_t TourHandOver(const char* name, int32_t key, bool (*arrived)(), const char* next) {
    Label(part);
    int32_t frames = HandOver(name, key, arrived, next);
    part = next;
    return frames;
}

// A short novel's worth of our own sentences, about 100,000 characters in 1,700 lines.
static void WriteNovel() {
    static const char8_t* const who[] = {u8"少女は", u8"老人は", u8"猫が", u8"船乗りは", u8"子どもたちは", u8"灯台守は", u8"旅人は"};
    static const char8_t* const where[] = {u8"港の近くで", u8"古い橋の上で", u8"静かな森の中で", u8"駅の前で", u8"丘の上で", u8"雪の朝に"};
    static const char8_t* const what[] = {u8"本を読んだ。", u8"歌を歌った！", u8"手紙を書いた。", u8"空を見上げた。", u8"パンを焼いた？", u8"星を数えた。"};
    mkdir("Texts", 0777);
    FILE* file = std::fopen("Texts/novel.txt", "wb");
    if (!file) return;
    uint32_t seed = 7;
    for (int32_t line = 0; line < 1700; line++) {
        for (int32_t k = 0; k < 4; k++) {
            seed = seed * 1103515245u + 12345u;
            std::fputs(reinterpret_cast<const char*>(who[(seed >> 8) % 7]), file);
            std::fputs(reinterpret_cast<const char*>(where[(seed >> 12) % 6]), file);
            std::fputs(reinterpret_cast<const char*>(what[(seed >> 16) % 6]), file);
        }
        std::fputc('\n', file);
    }
    std::fclose(file);
}

static bool AtOwnTextsList() { return ownTextsState == OWN_TEXTS_LIST; }
static bool AtOwnTextMenu() { return ownTextsState == OWN_TEXTS_MENU; }

// じぶんの文章 from the title: the list, the novel read on the worker behind the progress
// bar (its frames apart), its review paged through, and back to the title.
static bool OwnTextsPart() {
    WriteNovel();
    TourPart("title");
    if (!TourFocusOn(0, 4) || !TourPress(KEY_Z)) return false;
    TourPart("own texts list");
    if (!TourUntil(AtOwnTextsList) || !TourIdle(30) || !TourPress(KEY_Z)) return false;
    TourPart("own text reading");
    if (!TourUntil(AtOwnTextMenu, 20000)) return false;
    TourPart("own text menu");
    if (!TourIdle(30) || !TourPress(KEY_DOWN) || !TourPress(KEY_DOWN) || !TourPress(KEY_Z)) return false;
    TourPart("own text review");
    for (int32_t k = 0; k < 40; k++)
        if (!TourPress(KEY_DOWN)) return false;
    if (!TourPress(KEY_X)) return false;
    TourPart("own text menu");
    if (!TourIdle(10) || !TourPress(KEY_X)) return false;
    TourPart("own texts list");
    if (!TourUntil(AtOwnTextsList) || !TourPress(KEY_X)) return false;
    TourPart("title");
    return TourUntil(AtTitleMenu);
}

bool RunScriptedSession() {
    TourPart("opening (picture and fade)");
    UseTourDriver({TourMeasuredFrame, TourPart, TourHandOver});
    if (!TourUntil(AtTitleMenu, 2000)) return false;
    TourPart("title");
    if (!TourIdle(60)) return false;
    bool walked = WalkTour(0);
    if (!walked) std::printf("(the tour lost its way: %s)\n", TourFailure());
    if (walked && !AtTitleMenu() && !TourUntil(AtTitleMenu)) walked = false;
    if (walked && !OwnTextsPart()) {
        std::printf("(the own texts' part lost its way)\n");
        walked = false;
    }
    return walked;
}
