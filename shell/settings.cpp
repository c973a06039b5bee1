#include "shell/settings.h"

Settings settings = {0, 0, 0, 0, 0, 1000, 50};
int32_t settingsImage[20] = {0, 0, 0, 0, 0, 2000, 50, 1};

void ReadSettings() {}
void WriteSettings() {}
void ApplyWindowChoice(int32_t) {}
void ResetSettingsForTests() {}
