// Fuzzes the settings file: any bytes as Save/Option.Dat are read, each option must come out
// as the file's when it is one of its choices and as its default otherwise, with the unused
// words carried along, and writing then reading gives the same. A one-byte input of
// 0xF0-0xF2 puts a pipe, a folder or a device in the file's place: the defaults hold, the
// read does not wait, and it is never replaced.
#include <cstring>
#include <filesystem>
#include "services/settings.h"
#include "stand_ins.h"
#include "work_folder.h"

static const char path[] = "Save/Option.Dat";
static const int32_t initialWords[20] = {0, 0, 0, 0, 0, 2000, 50, 1};

static int32_t Word(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

// An option's value when it is one of its choices, else its default.
static int32_t Choice(int32_t value, int32_t low, int32_t high, int32_t otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

static bool SameSettings(const Settings& a, const Settings& b) {
    return a.sizeChoice == b.sizeChoice && a.textMode == b.textMode && a.musicOff == b.musicOff &&
           a.voiceOff == b.voiceOff && a.autoAdvance == b.autoAdvance &&
           a.autoDelayMs == b.autoDelayMs && a.volume == b.volume;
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
    if (PutStandIn(path, data, size)) {
        ReadSettings();
        Require(SameSettings(settings, Settings{1, 0, 0, 0, 0, 1000, 50}), "an unreadable file changed the options");
        RequireWindowStepFor(1);
        settings.volume = 10;
        WriteSettings();
        RequireStandInLeftAlone(path, data);
        return 0;
    }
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
        Require(settings.sizeChoice == Choice(expected[0], 0, 3, 1), "size choice not taken from word 0");
        Require(settings.musicOff == Choice(expected[2], 0, 1, 0) && settings.voiceOff == Choice(expected[3], 0, 1, 0) &&
                    settings.autoAdvance == Choice(expected[4], 0, 1, 0), "switches not taken from words 2-4");
        Require(settings.autoDelayMs == Choice(expected[5], 100, 10000, 1000), "auto delay not the file's or 1000");
        Require(settings.volume == Choice(expected[6], 0, 100, 50), "volume not the file's or 50");
        RequireWindowStepFor(settings.sizeChoice);
    }

    // Written whole, the options in words 0-6 and the other words as they were read.
    WriteSettings();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 80, "settings file not 80 bytes");
    RequireOnlyInSaveFolder("Option.Dat");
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

    // Options changed in memory (bytes past the file's 80) survive a write and a read when
    // they are among their choices, and come back as their defaults when not.
    if (size >= 80 + 28) {
        Settings changed;
        std::memcpy(&changed, data + 80, sizeof changed);
        settings = changed;
        WriteSettings();
        ResetSettingsForTests();
        ForgetWindowCalls();
        ReadSettings();
        Require(settings.sizeChoice == Choice(changed.sizeChoice, 0, 3, 1) &&
                    settings.musicOff == Choice(changed.musicOff, 0, 1, 0) &&
                    settings.voiceOff == Choice(changed.voiceOff, 0, 1, 0) &&
                    settings.autoAdvance == Choice(changed.autoAdvance, 0, 1, 0),
                "options lost over a write and a read");
        Require(settings.textMode == 0, "text mode came back from the file");
        Require(settings.autoDelayMs == Choice(changed.autoDelayMs, 100, 10000, 1000), "auto delay lost");
        Require(settings.volume == Choice(changed.volume, 0, 100, 50), "volume lost");
        Require(settingsImage[1] == changed.textMode, "text mode not written to word 1");
        RequireWindowStepFor(settings.sizeChoice);
    }
    return 0;
}
