// Fuzzes the settings file: any bytes as Save/Option.Dat are read, the options must come out
// in range with the unused words carried along, and writing then reading gives the same.
#include <cstring>
#include <filesystem>
#include "shell/settings.h"
#include "stand_ins.h"
#include "work_folder.h"

static const char path[] = "Save/Option.Dat";
static const int32_t initialWords[20] = {0, 0, 0, 0, 0, 2000, 50, 1};

static int32_t Word(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

static int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

static bool SameSettings(const Settings& a, const Settings& b) {
    return a.sizeChoice == b.sizeChoice && a.textMode == b.textMode && a.musicOff == b.musicOff &&
           a.voiceOff == b.voiceOff && a.autoAdvance == b.autoAdvance &&
           a.autoDelayMs == b.autoDelayMs && a.volume == b.volume;
}

static void RequireOnlyTheSaveFileInTheFolder() {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Save")) {
        Require(entry.path().filename() == "Option.Dat", "a temporary file was left in Save");
        files++;
    }
    Require(files == 1, "the settings file is missing after a write");
}

static void RequireWindowStepFor(int32_t choice) {
    if (choice == 3) {
        Require(windowCalls.fullScreenCalls == 1 && windowCalls.scaleCalls == 0, "full screen not chosen");
        return;
    }
    double scale = choice == 1 ? 1.0 : choice == 2 ? 1.25 : 0.75;
    Require(windowCalls.scaleCalls == 1 && windowCalls.fullScreenCalls == 0, "no single window step");
    Require(windowCalls.scale == scale, "wrong window scale for the size choice");
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSettingsForTests();
    ForgetWindowCalls();
    PutFile(path, data, size);
    ReadSettings();

    // What the file holds, word by word; the words past its end keep their first contents.
    int32_t expected[20];
    std::memcpy(expected, initialWords, sizeof expected);
    size_t words = (size < 80 ? size : 80) / 4;
    for (size_t w = 0; w < words; w++) expected[w] = Word(data + 4 * w);
    for (int32_t w = 0; w < 20; w++) Require(settingsImage[w] == expected[w], "record image differs from the file");

    Require(settings.textMode == 0, "text mode taken over from the file");
    Require(settings.autoDelayMs >= 100 && settings.autoDelayMs <= 10000, "auto delay out of range");
    Require(settings.volume >= 0 && settings.volume <= 100, "volume out of range");
    if (words == 0) {
        // Too short for word 0: as if there were no file.
        Require(SameSettings(settings, Settings{1, 0, 0, 0, 0, 1000, 50}), "a short file is not taken as none");
        RequireWindowStepFor(1);
    } else {
        Require(settings.sizeChoice == expected[0], "size choice not taken from word 0");
        Require(settings.musicOff == expected[2] && settings.voiceOff == expected[3] &&
                    settings.autoAdvance == expected[4], "switches not taken from words 2-4");
        Require(settings.autoDelayMs == Clamp(expected[5], 100, 10000), "auto delay not the file's, clamped");
        Require(settings.volume == Clamp(expected[6], 0, 100), "volume not the file's, clamped");
        RequireWindowStepFor(expected[0]);
    }

    // Written whole, the options in words 0-6 and the other words as they were read.
    WriteSettings();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 80, "settings file not 80 bytes");
    RequireOnlyTheSaveFileInTheFolder();
    const int32_t fields[7] = {settings.sizeChoice, settings.textMode, settings.musicOff, settings.voiceOff,
                               settings.autoAdvance, settings.autoDelayMs, settings.volume};
    for (int32_t w = 0; w < 7; w++) Require(Word(written.data() + 4 * w) == fields[w], "option word not written");
    for (int32_t w = 7; w < 20; w++) Require(Word(written.data() + 4 * w) == expected[w], "unused word changed");

    // Read back in a fresh run: the same options, and the same file again.
    Settings before = settings;
    ResetSettingsForTests();
    ReadSettings();
    Require(SameSettings(settings, before), "settings changed over a write and a read");
    WriteSettings();
    Require(GetFile(path) == written, "second write differs from the first");

    // Options changed in memory (bytes past the file's 80) survive a write and a read, up to
    // the clamps of the read.
    if (size >= 80 + 28) {
        Settings changed;
        std::memcpy(&changed, data + 80, sizeof changed);
        settings = changed;
        WriteSettings();
        ResetSettingsForTests();
        ForgetWindowCalls();
        ReadSettings();
        Require(settings.sizeChoice == changed.sizeChoice && settings.musicOff == changed.musicOff &&
                    settings.voiceOff == changed.voiceOff && settings.autoAdvance == changed.autoAdvance,
                "options lost over a write and a read");
        Require(settings.textMode == 0, "text mode came back from the file");
        Require(settings.autoDelayMs == Clamp(changed.autoDelayMs, 100, 10000), "auto delay lost");
        Require(settings.volume == Clamp(changed.volume, 0, 100), "volume lost");
        Require(settingsImage[1] == changed.textMode, "text mode not written to word 1");
        RequireWindowStepFor(changed.sizeChoice);
    }
    return 0;
}
