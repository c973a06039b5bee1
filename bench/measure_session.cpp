// The measured game and the scripted session: the opening, the title, the settings screen,
// the stage select with preview changes, typing with the pause dialog, a clear, the kana map,
// じぶんの文章 reading a 100,000-character text, the gallery with its options, scene page
// turns and the switches between events.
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
#include "typing/kana_map.h"
#include "typing/practice.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/title.h"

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

int64_t ResidentKb() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long long size = 0, resident = 0;
    int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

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
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetPlatformForTests();
    UseManualClock(1000);
    if (StartUp() != 0) return false;
    running = true;
    return true;
}

void StopMeasuredGame() {
    if (running) ShutDown();
    running = false;
}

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
    Record(chooseLabel(), wall, cpu);
    return going;
}

void Press(int32_t scanCode) {
    PushKeyDown(scanCode);
    MeasuredFrame();
    PushKeyUp(scanCode);
    MeasuredFrame();
}

bool FramesUntil(bool (*done)(), int32_t limit) {
    for (int32_t i = 0; i < limit && !done(); i++)
        if (!MeasuredFrame()) return false;
    return done();
}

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
static int32_t HandOver(const std::string& name, int32_t key, bool (*arrived)(), const char* next) {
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
static bool InSettings() { return titleState == SETTINGS_MENU; }
static bool AtStageMenu() { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }
static bool AtDifficultyMenu() { return selectState == SELECT_DIFFICULTY; }
static bool Playing() { return selectState == SELECT_DONE && titleState == TITLE_DONE && practiceState == PRACTICE_DONE; }
static bool AtGallery() { return titleState == GALLERY_MENU; }
static bool ScenePageShown() { return titleState == GALLERY_SCENE && scenePlayer.sceneState == SCENE_PAGE; }

static void Idle(int32_t frames) {
    for (int32_t i = 0; i < frames; i++) MeasuredFrame();
}

static void TypeLine() {
    int32_t line = stagePlay.lineIndex;
    PushTypedText(stagePlay.target + stagePlay.typedCount);
    for (int32_t i = 0; i < 400 && stagePlay.lineIndex == line && stagePlay.playState == PLAY_TYPING; i++) MeasuredFrame();
}

// A frame in which the preview follows the focus to another stage.
static int32_t previewBefore = 0;
static std::string PreviewLabel() {
    return previewStage != previewBefore ? "stage select, preview change" : "stage select";
}

static int32_t eventBefore = 0, pageBefore = 0;
static std::string SceneLabel() {
    if (scenePlayer.currentEvent != eventBefore) return "scene event switch";
    if (scenePlayer.pageIndex != pageBefore) return "scene page turn";
    return "scene page";
}

static bool StageSelectPart() {
    Label("title");
    if (!FocusOn(0, 1)) return false;
    Idle(60);
    if (HandOver("title to the stage select", KEY_Z, AtStageMenu, "stage select") == 0) return false;
    for (int32_t k = 0; k < 14; k++) {
        int32_t key = k < 7 ? KEY_DOWN : KEY_UP;
        PushKeyDown(key);
        previewBefore = previewStage;
        MeasuredFrameAs(PreviewLabel);
        PushKeyUp(key);
        previewBefore = previewStage;
        MeasuredFrameAs(PreviewLabel);
        Idle(4);
    }
    return true;
}

static bool PlayWithPause() {
    Press(KEY_Z);
    if (!FramesUntil(AtDifficultyMenu, 300)) return false;
    Idle(30);
    if (HandOver("into a play", KEY_Z, Playing, "typing") == 0) return false;
    for (int32_t line = 0; line < 3; line++) TypeLine();
    Press(KEY_SPACE);
    Label("pause dialog");
    Idle(30);
    Press(KEY_RIGHT);
    Press(KEY_LEFT);
    Press(KEY_Z);               // "いいえ": on with the stage
    Label("typing");
    TypeLine();
    Press(KEY_SPACE);
    Label("pause dialog");
    Press(KEY_RIGHT);
    // "はい": back to the stage select
    return HandOver("out of a play", KEY_Z, AtStageMenu, "stage select") > 0;
}

static bool PlayToTheClear() {
    Press(KEY_Z);
    if (!FramesUntil(AtDifficultyMenu, 300)) return false;
    Press(KEY_Z);
    Label("typing");
    if (!FramesUntil(Playing, 300)) return false;
    for (int32_t i = 0; i < 400 && stagePlay.playState == PLAY_TYPING; i++) TypeLine();
    Label("clear");
    Idle(30);
    for (int32_t i = 0; i < 3 && selectState == SELECT_DONE; i++) Press(KEY_SPACE);
    Label("stage select");
    return FramesUntil(AtStageMenu, 300);
}

static bool AtPracticeMenu() { return practiceState == PRACTICE_MENU; }
static bool AtPracticeResults() { return practiceState == PRACTICE_RESULTS; }

// The practice from the stage menu: its menu (the choice of kana and lines is made in its
// first frame), a few lines, left with the pause dialog, its results, and back.
static bool PracticePart() {
    Press(KEY_A);
    Label("practice menu");
    if (!FramesUntil(AtPracticeMenu, 300)) return false;
    Idle(30);
    Press(KEY_DOWN);
    Press(KEY_UP);
    Press(KEY_Z);
    Label("typing");
    if (!FramesUntil(Playing, 300)) return false;
    for (int32_t line = 0; line < 3; line++) TypeLine();
    Press(KEY_SPACE);
    Label("pause dialog");
    Press(KEY_RIGHT);
    Press(KEY_Z);               // "はい": the practice's results
    Label("practice results");
    if (!FramesUntil(AtPracticeResults, 300)) return false;
    Idle(30);
    Press(KEY_X);
    Label("stage select");
    return FramesUntil(AtStageMenu, 300);
}

// The kana map from the stage menu, with the record of the two plays before it, and back.
static bool AtKanaMap() { return mapState == MAP_SHOW; }
static bool KanaMapPart() {
    Label("stage select");
    Idle(60);
    Press(KEY_C);
    Label("kana map");
    if (!FramesUntil(AtKanaMap, 300)) return false;
    Idle(120);
    Press(KEY_X);
    Label("stage select");
    return FramesUntil(AtStageMenu, 300);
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
    Label("title");
    if (!FocusOn(0, 4)) return false;
    Press(KEY_Z);
    Label("own texts list");
    if (!FramesUntil(AtOwnTextsList, 600)) return false;
    Idle(30);
    Press(KEY_Z);
    Label("own text reading");
    if (!FramesUntil(AtOwnTextMenu, 20000)) return false;
    Label("own text menu");
    Idle(30);
    Press(KEY_DOWN);
    Press(KEY_DOWN);
    Press(KEY_Z);
    Label("own text review");
    for (int32_t k = 0; k < 40; k++) Press(KEY_DOWN);
    Press(KEY_X);
    Label("own text menu");
    Idle(10);
    Press(KEY_X);
    Label("own texts list");
    if (!FramesUntil(AtOwnTextsList, 300)) return false;
    Press(KEY_X);
    Label("title");
    return FramesUntil(AtTitleMenu, 300);
}

static bool SettingsPart() {
    Label("title");
    if (!FocusOn(0, 3)) return false;
    Press(KEY_Z);
    Label("settings");
    if (!FramesUntil(InSettings, 300)) return false;
    Idle(30);
    if (!FocusOn(0, 2)) return false;
    for (int32_t k = 0; k < 3; k++) Press(KEY_Z);
    Press(KEY_RIGHT);
    for (int32_t k = 0; k < 3; k++) Press(KEY_Z);
    if (!FocusOn(0, 0)) return false;
    Press(KEY_Z);
    Label("title");
    return FramesUntil(AtTitleMenu, 300);
}

static bool ScenePart(int32_t event, int32_t turns) {
    if (!FocusOn(0, event + 1)) return false;
    Press(KEY_Z);
    Label("scene start (fade)");
    if (!FramesUntil(ScenePageShown, 300)) return false;
    Label("scene page");
    for (int32_t k = 0; k < turns; k++) {
        PushKeyDown(KEY_Z);
        eventBefore = scenePlayer.currentEvent;
        pageBefore = scenePlayer.pageIndex;
        MeasuredFrameAs(SceneLabel);
        PushKeyUp(KEY_Z);
        eventBefore = scenePlayer.currentEvent;
        pageBefore = scenePlayer.pageIndex;
        for (int32_t i = 0; i < 8; i++) MeasuredFrameAs(SceneLabel);
    }
    Press(KEY_A);
    Label("gallery");
    return FramesUntil(AtGallery, 300);
}

static bool GalleryPart() {
    Label("title");
    if (!FocusOn(0, 2)) return false;
    Press(KEY_Z);
    Label("gallery");
    if (!FramesUntil(AtGallery, 300)) return false;
    Idle(30);
    // With text through event 6 into event 7; then pictures only, where every page turn
    // shows a new picture, through event 0 into the next ones.
    if (!ScenePart(6, 110)) return false;
    if (!FocusOn(1, 10)) return false;
    Press(KEY_Z);
    if (!ScenePart(0, 30)) return false;
    if (!FocusOn(0, 10)) return false;
    Press(KEY_Z);
    if (!FocusOn(0, 0)) return false;
    Press(KEY_Z);
    Label("title");
    return FramesUntil(AtTitleMenu, 300);
}

bool RunScriptedSession() {
    Label("opening (picture and fade)");
    if (!FramesUntil(AtTitleMenu, 2000)) return false;
    Label("title");
    Idle(60);
    if (!SettingsPart()) return false;
    if (!StageSelectPart()) return false;
    if (!PlayWithPause()) return false;
    if (!PlayToTheClear()) return false;
    if (!KanaMapPart()) return false;
    if (!PracticePart()) return false;
    if (HandOver("stage select to the title", KEY_X, AtTitleMenu, "title") == 0) return false;
    if (!OwnTextsPart()) return false;
    return GalleryPart();
}
