// The options and their 80-byte file, Save/Option.Dat.
#pragma once
#include <cstdint>

struct Settings {
    int32_t sizeChoice;     // 0 768x576, 1 1024x768, 2 1280x960, 3 full screen
    int32_t textMode;       // 0 scenes with text, 1 pictures only
    int32_t musicOff;
    int32_t voiceOff;
    int32_t autoAdvance;
    int32_t autoDelayMs;    // 100-10000
    int32_t volume;         // 0-100
};
extern Settings settings;
extern int32_t settingsImage[20];   // the file's words as last read or written; word 0 mirrors sizeChoice

void ReadSettings();
void WriteSettings();
void ApplyWindowChoice(int32_t choice);
void ResetSettingsForTests();
