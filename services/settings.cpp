// The options and Save/Option.Dat: 20 little-endian int32 words, of which the game uses
// words 0-6. The other words are carried through unchanged so a file from elsewhere keeps
// what it holds.
#include "services/settings.h"
#include "platform/files.h"
#include "platform/window.h"

static const char settingsPath[] = "Save/Option.Dat";
static const int32_t initialImage[20] = {0, 0, 0, 0, 0, 2000, 50, 1};
// Without a file (or one too short for word 0) the game opens at 1024 x 768 and writes that choice back, so the first
// start and the next agree.
static const Settings defaultSettings = {1, 0, 0, 0, 0, 1000, 50};

Settings settings = defaultSettings;
int32_t settingsImage[20] = {0, 0, 0, 0, 0, 2000, 50, 1};

// A value the screens could not have set reads as the option's default, as if the file
// did not hold it; the next write then stores the default.
static int32_t Choice(int32_t value, int32_t low, int32_t high, int32_t otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

void ReadSettings() {
    // Only whole words are taken; the rest of the image keeps what it held. A file too
    // short to hold the window size (an empty one, say) is taken as no file.
    if (ReadSaveWords(settingsPath, settingsImage, 20) < 1) {
        ApplyWindowChoice(settings.sizeChoice);
        return;
    }
    settings.sizeChoice = Choice(settingsImage[0], 0, 3, defaultSettings.sizeChoice);
    ApplyWindowChoice(settings.sizeChoice);
    // Word 1 is not taken over: every run starts with the scene texts shown.
    settings.textMode = 0;
    settings.musicOff = Choice(settingsImage[2], 0, 1, defaultSettings.musicOff);
    settings.voiceOff = Choice(settingsImage[3], 0, 1, defaultSettings.voiceOff);
    settings.autoAdvance = Choice(settingsImage[4], 0, 1, defaultSettings.autoAdvance);
    settings.autoDelayMs = Choice(settingsImage[5], 100, 10000, defaultSettings.autoDelayMs);
    settings.volume = Choice(settingsImage[6], 0, 100, defaultSettings.volume);
}

void WriteSettings() {
    settingsImage[0] = settings.sizeChoice;
    settingsImage[1] = settings.textMode;
    settingsImage[2] = settings.musicOff;
    settingsImage[3] = settings.voiceOff;
    settingsImage[4] = settings.autoAdvance;
    settingsImage[5] = settings.autoDelayMs;
    settingsImage[6] = settings.volume;
    QueueSaveWords(settingsPath, settingsImage, 20);
}

// Only takes effect before PlatformStart.
void ApplyWindowChoice(int32_t choice) {
    switch (choice) {
    case 1:
        SetWindowScale(1.0, -1.0);
        break;
    case 2:
        SetWindowScale(1.25, -1.0);
        break;
    case 3:
        ChooseFullScreenMode(0);
        ChangeWindowMode(0);
        break;
    default:
        SetWindowScale(0.75, -1.0);
        break;
    }
}

void ResetSettingsForTests() {
    settings = defaultSettings;
    for (int32_t w = 0; w < 20; ++w) settingsImage[w] = initialImage[w];
}
