// The game on a machine that lacks something: no audio device, no joystick, no font, or a
// picture or sound resource that cannot be loaded. Each case runs the real start-up and a
// tour through the title, the settings screen, the stage select, a few typed letters and
// the pause dialog in a child process of its own, and must come through silently: no
// output, no message on screen, the missing thing simply absent.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/files.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "shell/main_loop.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/title.h"

namespace {

enum { SCREEN_PIXELS = 1024 * 768 };

// What a child reports back, written as plain bytes into a file of the parent's folder.
struct TourReport {
    int32_t started;
    int32_t titleShown;
    int32_t settingsShown;
    int32_t stageSelectShown;
    int32_t lettersTyped;       // letters the play took of the five typed
    int32_t dialogShown;
    int32_t backAtTitle;
    int32_t endedByEscape;
    int32_t settingsWritten;
};

struct Condition {
    const char* name;
    void (*prepare)(const std::string& folder);     // after the platform reset, before start-up
};

void Nothing(const std::string&) {}

void NoAudioDevice(const std::string&) { setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1); }

void NoJoystickOrPad(const std::string&) {
    SetVirtualJoystick(0, 32767, 32767, 0);
    SetVirtualPad(0);
}

// Fontconfig with a configuration that names no font folder finds no font at all.
void NoFont(const std::string& folder) {
    std::string path = folder + "/empty-fonts.conf";
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
}

// Resources the tests register come before the embedded ones; empty ones cannot be decoded.
void NoTitlePicture(const std::string&) { RegisterTestResource("CG", 112, "", 0); }
void NoTileSheet(const std::string&) { RegisterTestResource("PNG", 50, "", 0); }
void NoSounds(const std::string&) {
    for (int32_t id = 3000; id <= 3006; id++) RegisterTestResource("MUSIC", id, "", 0);
    for (int32_t id : {10000, 10001, 10002, 10003, 10004}) RegisterTestResource("SE", id, "", 0);
    for (int32_t id = 10200; id <= 10207; id++) RegisterTestResource("SE", id, "", 0);
}
void BrokenPictureBytes(const std::string&) {
    static const unsigned char notAPicture[] = "\x89PNG\r\n\x1a\n this is no picture";
    RegisterTestResource("CG", 112, notAPicture, sizeof notAPicture);
}
// The real picture cut off halfway: the decoder fails in the middle of the rows.
void TruncatedPicture(const std::string&) {
    const Resource* title = FindResource("CG", 112);
    if (title) RegisterTestResource("CG", 112, title->data, title->size / 2);
}
void BrokenSoundBytes(const std::string&) {
    static const unsigned char notASound[] = "OggS\0\2 this is no sound";
    for (int32_t id = 3000; id <= 3006; id++) RegisterTestResource("MUSIC", id, notASound, sizeof notASound);
    for (int32_t id : {10000, 10001, 10002, 10003, 10004}) RegisterTestResource("SE", id, notASound, sizeof notASound);
}

// The child's side: the game's own start-up and frames, keys sent as events.
bool Step() { return RunFrame(); }

bool TapKey(int32_t code) {
    PushKeyDown(code);
    bool going = Step();
    PushKeyUp(code);
    return Step() && going;
}

template <typename Condition>
bool StepUntil(Condition done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit; i++) {
        if (done()) return true;
        if (!Step()) return false;
    }
    return done();
}

void SaveScreen(const std::string& path) {
    std::vector<uint32_t> pixels(SCREEN_PIXELS);
    ReadBackBuffer(pixels.data());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pixels.data()),
                                                pixels.size() * sizeof(uint32_t));
}

void RunTour(const Condition& condition, const std::string& results, TourReport& report) {
    ResetPlatformForTests();
    std::string folder = EnterFreshWorkFolder();
    mkdir("Save", 0777);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    condition.prepare(folder);
    UseManualClock(1000);
    if (StartUp() != 0) return;
    report.started = 1;

    TapKey(KEY_Z);      // past the opening
    report.titleShown = StepUntil([] { return titleState == TITLE_MENU; });
    Step();
    SaveScreen(results + "/title.raw");

    // The focus starts on continue: two down is the settings screen.
    TapKey(KEY_DOWN);
    TapKey(KEY_DOWN);
    TapKey(KEY_Z);
    report.settingsShown = StepUntil([] { return titleState == SETTINGS_START || titleState == SETTINGS_MENU; });
    TapKey(KEY_Z);      // the focus starts on "戻る"
    StepUntil([] { return titleState == TITLE_MENU; });
    TapKey(KEY_UP);
    TapKey(KEY_UP);

    TapKey(KEY_Z);
    report.stageSelectShown = StepUntil([] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; });
    TapKey(KEY_Z);
    StepUntil([] { return selectState == SELECT_DIFFICULTY; });
    TapKey(KEY_Z);
    if (StepUntil([] { return selectState == SELECT_DONE; })) {
        std::string five(stagePlay.target, 5);
        PushTypedText(five.c_str());
        for (int32_t i = 0; i < 8; i++) Step();
        report.lettersTyped = stagePlay.typedCount;
        SaveScreen(results + "/typing.raw");
        TapKey(KEY_SPACE);
        report.dialogShown = confirmOpen == 1;
        TapKey(KEY_RIGHT);      // "はい": back to the stage select
        TapKey(KEY_Z);
        StepUntil([] { return selectState == SELECT_STAGES; });
    }
    TapKey(KEY_X);
    report.backAtTitle = StepUntil([] { return titleState == TITLE_MENU; });

    PushKeyDown(KEY_ESCAPE);
    report.endedByEscape = !Step();
    ShutDown();
    FinishSaveWrites();
    report.settingsWritten = std::filesystem::file_size("Save/Option.Dat") == 80;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

struct TourResult {
    TourReport report{};
    std::string output;             // whatever the game wrote to stdout and stderr
    std::vector<uint32_t> title, typing;
    int exitStatus = -1;
};

std::vector<uint32_t> ReadScreen(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint32_t> pixels(SCREEN_PIXELS);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), SCREEN_PIXELS * sizeof(uint32_t))) pixels.clear();
    return pixels;
}

// Runs the tour in a child, so each condition gets a fresh process with fresh globals.
TourResult Tour(const Condition& condition) {
    TourResult result;
    char pattern[] = "/tmp/velmora-robust-XXXXXX";
    if (!mkdtemp(pattern)) return result;
    std::string results = pattern;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int output = open((results + "/output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, 1);
        dup2(output, 2);
        TourReport report{};
        RunTour(condition, results, report);
        std::fflush(nullptr);
        std::ofstream(results + "/report", std::ios::binary)
            .write(reinterpret_cast<const char*>(&report), sizeof report);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream(results + "/report", std::ios::binary)
        .read(reinterpret_cast<char*>(&result.report), sizeof result.report);
    std::ifstream outputFile(results + "/output");
    result.output.assign(std::istreambuf_iterator<char>(outputFile), std::istreambuf_iterator<char>());
    result.title = ReadScreen(results + "/title.raw");
    result.typing = ReadScreen(results + "/typing.raw");
    std::error_code ignored;
    std::filesystem::remove_all(results, ignored);
    return result;
}

// The title menu's framed panel, where the menu texts are.
bool InTitlePanel(int32_t x, int32_t y) { return x >= 718 && x < 718 + 262 && y >= 509 && y < 509 + 252; }

int32_t DifferencesOutsideTitlePanel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int32_t count = 0;
    for (int32_t y = 0; y < 768; y++)
        for (int32_t x = 0; x < 1024; x++)
            if (!InTitlePanel(x, y) && a[y * 1024 + x] != b[y * 1024 + x]) count++;
    return count;
}

class Robustness : public ::testing::Test {
protected:
    static TourResult reference;

    static void SetUpTestSuite() { reference = Tour({"reference", Nothing}); }

    static void ExpectCameThrough(const TourResult& result) {
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        const TourReport& r = result.report;
        EXPECT_EQ(r.started, 1);
        EXPECT_EQ(r.titleShown, 1);
        EXPECT_EQ(r.settingsShown, 1);
        EXPECT_EQ(r.stageSelectShown, 1);
        EXPECT_EQ(r.lettersTyped, 5);
        EXPECT_EQ(r.dialogShown, 1);
        EXPECT_EQ(r.backAtTitle, 1);
        EXPECT_EQ(r.endedByEscape, 1);
        EXPECT_EQ(r.settingsWritten, 1);
        EXPECT_EQ(result.output, "") << "the game is to say nothing";
        EXPECT_EQ(result.title.size(), size_t(SCREEN_PIXELS));
        EXPECT_EQ(result.typing.size(), size_t(SCREEN_PIXELS));
    }
};
TourResult Robustness::reference;

TEST_F(Robustness, TheReferenceTourComesThrough) { ExpectCameThrough(reference); }

// Without these the screens are exactly what they are with them.
struct UnseenCase {
    Condition condition;
};
void PrintTo(const UnseenCase& lack, std::ostream* out) { *out << lack.condition.name; }
class UnseenLack : public Robustness, public ::testing::WithParamInterface<UnseenCase> {};

TEST_P(UnseenLack, RunsSilentlyWithTheSameScreens) {
    TourResult result = Tour(GetParam().condition);
    ExpectCameThrough(result);
    EXPECT_TRUE(result.title == reference.title) << "the title screen differs";
    EXPECT_TRUE(result.typing == reference.typing) << "the typing screen differs";
}

INSTANTIATE_TEST_SUITE_P(Missing, UnseenLack,
                         ::testing::Values(UnseenCase{{"NoAudioDevice", NoAudioDevice}},
                                           UnseenCase{{"NoJoystickOrPad", NoJoystickOrPad}},
                                           UnseenCase{{"NoSounds", NoSounds}},
                                           UnseenCase{{"BrokenSoundBytes", BrokenSoundBytes}}),
                         [](const auto& info) { return std::string(info.param.condition.name); });

TEST_F(Robustness, WithoutAFontTheMenusStandWithoutTheirTexts) {
    TourResult result = Tour({"NoFont", NoFont});
    ExpectCameThrough(result);
    ASSERT_EQ(result.title.size(), reference.title.size());
    EXPECT_NE(result.title, reference.title) << "the texts were still drawn";
    EXPECT_EQ(DifferencesOutsideTitlePanel(result.title, reference.title), 0);
}

// An empty resource, one that is not a picture and one cut short all draw nothing where the
// picture goes.
TEST_F(Robustness, WithoutTheTitlePictureOnlyTheMenuIsDrawn) {
    for (Condition condition : {Condition{"NoTitlePicture", NoTitlePicture},
                                Condition{"BrokenPictureBytes", BrokenPictureBytes},
                                Condition{"TruncatedPicture", TruncatedPicture}}) {
        SCOPED_TRACE(condition.name);
        TourResult result = Tour(condition);
        ExpectCameThrough(result);
        ASSERT_EQ(result.title.size(), size_t(SCREEN_PIXELS));
        int32_t drawnOutside = 0;
        for (int32_t y = 0; y < 768; y++)
            for (int32_t x = 0; x < 1024; x++)
                if (!InTitlePanel(x, y) && result.title[y * 1024 + x] != 0) drawnOutside++;
        EXPECT_EQ(drawnOutside, 0) << "pixels drawn where only the picture would be";
        EXPECT_EQ(result.typing, reference.typing) << "the stage does not use the title picture";
    }
}

TEST_F(Robustness, WithoutTheTileSheetAStageStillPlays) {
    TourResult result = Tour({"NoTileSheet", NoTileSheet});
    ExpectCameThrough(result);
    EXPECT_EQ(result.title, reference.title) << "the title uses no tiles";
    EXPECT_NE(result.typing, reference.typing) << "the tiles were still drawn";
}

}  // namespace
